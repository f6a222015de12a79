#pragma once

#include "corvex-playfab/client/models/entity_file_models.h"
#include "corvex-playfab/client/models/entity_object_models.h"
#include "corvex-playfab/client/models/user_data_models.h"
#include "corvex/data/data_exception.h"
#include "corvex/data/object_update.h"
#include "corvex/data/versioned_results.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{

/// How the backend's player data answers become the contract's values, and updates become requests. The
/// conversions throw `Runtime::FormatException` for an answer they cannot use (an address that is not an
/// absolute URI, a user data value that is not JSON).
class PlayerDataConversion
{
public:
    PlayerDataConversion() = delete;

    /// One entry per file of the map, in its order; none for an absent map.
    static std::vector<Data::FileMetadata>
    ToFileMetadata(const std::optional<Backend::JsonMap<Backend::GetFileMetadata>>& metadata);
    /// One PUT location per entry; none for an absent list.
    static std::vector<Data::FileUploadLocation>
    ToUploadLocations(const std::optional<std::vector<Backend::InitiateFileUploadMetadata>>& details);

    /// The user data records as objects, in the map's order: as JSON text with `getAsSerialized`, parsed
    /// otherwise.
    static std::vector<Data::ObjectData>
    ToObjects(const std::optional<Backend::JsonMap<Backend::UserDataRecord>>& data, bool getAsSerialized);
    /// The entity objects named by `keys` (all of them when `keys` is empty), in the map's order; a key the
    /// answer lacks throws `Data::DataException` with `DataNotFound` "Object with key '<key>' does not
    /// exist.".
    static std::vector<Data::ObjectData>
    ToObjects(const std::optional<Backend::JsonMap<Backend::ObjectResult>>& objects,
              const std::vector<std::string>& keys, const std::shared_ptr<ICorvex>& corvex);
    /// What each entity write did, in the answer's order.
    static std::vector<Data::ObjectUpdateResult>
    ToUpdateResults(const std::optional<std::vector<Backend::SetObjectInfo>>& results);

    /// The JSON text an update writes: its text when it has one, otherwise its value written as JSON; none
    /// for a deletion without content.
    static std::optional<std::string> SerializedContent(const Data::ObjectUpdate& update);
    /// The request that writes `updates` to user data.
    static Backend::UpdateUserDataRequest ToUserDataUpdate(const std::vector<Data::ObjectUpdate>& updates);
    /// The entity objects that carry `updates`, in their order.
    static std::vector<Backend::SetObject> ToSetObjects(const std::vector<Data::ObjectUpdate>& updates);
};

} // namespace Dunmarrow::Corvex::PlayFab
