#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Data
{

/// The scheme of an absolute URI in lower case ("https" for "HTTPS://host/x"), or none for a text that is
/// not an absolute URI.
std::optional<std::string> UriScheme(std::string_view uri);

} // namespace Dunmarrow::Corvex::Data
