#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <optional>
#include <string_view>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Parses `text` as `Json::parse` does, in less than half its instructions, when it is JSON of the plain form
/// the backend sends: strings with no escapes but the one-character ones (no "\u"), numbers that are integers
/// within 64 bits, no byte-order mark. Gives nothing for any other text, malformed or merely outside that
/// form, which is then `Json::parse`'s to judge; whatever it gives is what `Json::parse` gives.
std::optional<Json> ParsePlainJson(std::string_view text);

/// `Json::parse(text, nullptr, false)`: the document, or a discarded value when `text` is not JSON. Takes
/// `ParsePlainJson` first.
Json ParseJson(std::string_view text);

} // namespace Dunmarrow::Corvex::PlayFab::Backend
