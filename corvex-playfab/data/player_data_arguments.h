#pragma once

#include "corvex/data/object_update.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{

/// The argument checks of `PlayFabPlayerDataService`, which throw `Runtime::ArgumentException` before any
/// request. Names and keys must pass the storage's file-name check.
class PlayerDataArguments
{
public:
    PlayerDataArguments() = delete;

    /// An empty list is accepted only when `mayBeEmpty`; otherwise "File names cannot be null or empty."
    /// naming "fileNames". A rejected name gives "File name '<name>' contains invalid characters.".
    static void CheckFileNames(const std::vector<std::string>& fileNames, bool mayBeEmpty);

    /// An empty list is accepted only when `mayBeEmpty`; otherwise `emptyMessage` naming "keys". The first
    /// rejected key gives "Object key '<key>' is invalid." naming "keys".
    static void CheckObjectKeys(const std::vector<std::string>& keys, bool mayBeEmpty,
                                std::string_view emptyMessage = "Object keys cannot be null or empty.");

    /// An empty list gives "The updates list is empty."; then the first update with a rejected key ("Object
    /// key '<key>' is invalid.") or without content while it is no deletion ("Object data for key '<key>' is
    /// missing, either DataObject or SerializedDataObject must be provided.") decides; all name "updates".
    static void CheckUpdates(const std::vector<Data::ObjectUpdate>& updates);

    /// A profile version: none for an absent or empty text; otherwise a signed 32-bit integer (blanks around
    /// it and a sign allowed), or "Invalid version: '<text>', expected an integer value.".
    static std::optional<int32_t> ParseProfileVersion(const std::optional<std::string>& version);

    /// A user data version: as above, unsigned 32-bit, or "Invalid version: '<text>', expected an unsigned
    /// integer value.".
    static std::optional<uint32_t> ParseDataVersion(const std::optional<std::string>& version);
};

} // namespace Dunmarrow::Corvex::PlayFab
