#include "corvex-playfab/data/player_data_conversion.h"

#include "corvex-playfab/playfab_utils.h"
#include "corvex/data/data_exception.h"
#include "corvex/data/data_json.h"
#include "corvex/data/uri_scheme.h"
#include "runtime/errors.h"

#include <algorithm>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

std::string AbsoluteUri(const std::optional<std::string>& address, const std::string& fileName)
{
    if (!address || !Data::UriScheme(*address))
    {
        throw Runtime::FormatException("The backend's address for the file '" + fileName +
                                       "' is not an absolute URI.");
    }
    return *address;
}

Data::DataOperationResult ToOperationResult(const std::optional<Backend::OperationTypes>& operation)
{
    if (!operation)
    {
        return Data::DataOperationResult::None;
    }
    switch (*operation)
    {
    case Backend::OperationTypes::Created:
        return Data::DataOperationResult::Created;
    case Backend::OperationTypes::Updated:
        return Data::DataOperationResult::Updated;
    case Backend::OperationTypes::Deleted:
        return Data::DataOperationResult::Deleted;
    case Backend::OperationTypes::None:
        break;
    }
    return Data::DataOperationResult::None;
}

} // namespace

std::vector<Data::FileMetadata> PlayerDataConversion::ToFileMetadata(
    const std::optional<Backend::JsonMap<Backend::GetFileMetadata>>& metadata)
{
    std::vector<Data::FileMetadata> files;
    if (!metadata)
    {
        return files;
    }
    for (const auto& [key, file] : *metadata)
    {
        const std::string name = file.FileName.value_or(key);
        files.emplace_back(name, AbsoluteUri(file.DownloadUrl, name), file.Size, file.Checksum.value_or(""),
                           PlayFabUtils::ToDateTimeOffset(file.LastModified));
    }
    return files;
}

std::vector<Data::FileUploadLocation> PlayerDataConversion::ToUploadLocations(
    const std::optional<std::vector<Backend::InitiateFileUploadMetadata>>& details)
{
    std::vector<Data::FileUploadLocation> locations;
    if (!details)
    {
        return locations;
    }
    for (const auto& detail : *details)
    {
        const std::string name = detail.FileName.value_or("");
        locations.push_back(Data::FileUploadLocation::Put(name, AbsoluteUri(detail.UploadUrl, name)));
    }
    return locations;
}

std::vector<Data::ObjectData>
PlayerDataConversion::ToObjects(const std::optional<Backend::JsonMap<Backend::UserDataRecord>>& data,
                                bool getAsSerialized)
{
    std::vector<Data::ObjectData> objects;
    if (!data)
    {
        return objects;
    }
    for (const auto& [key, record] : *data)
    {
        if (!record.Value)
        {
            objects.emplace_back(key);
        }
        else if (getAsSerialized)
        {
            objects.emplace_back(key, *record.Value);
        }
        else
        {
            try
            {
                objects.emplace_back(key, Data::ParseJson(*record.Value));
            }
            catch (const Runtime::FormatException& error)
            {
                throw Runtime::FormatException("The object '" + key + "' does not hold JSON. " +
                                               error.Message());
            }
        }
    }
    return objects;
}

std::vector<Data::ObjectData>
PlayerDataConversion::ToObjects(const std::optional<Backend::JsonMap<Backend::ObjectResult>>& objects,
                                const std::vector<std::string>& keys, const std::shared_ptr<ICorvex>& corvex)
{
    static const Backend::JsonMap<Backend::ObjectResult> s_none;
    const Backend::JsonMap<Backend::ObjectResult>& found = objects ? *objects : s_none;
    for (const std::string& key : keys)
    {
        if (!found.contains(key))
        {
            throw Data::DataException(corvex, Data::DataErrorCode::DataNotFound,
                                      "Object with key '" + key + "' does not exist.");
        }
    }
    std::vector<Data::ObjectData> result;
    for (const auto& [name, object] : found)
    {
        if (!keys.empty() && std::find(keys.begin(), keys.end(), name) == keys.end())
        {
            continue;
        }
        if (!object.EscapedDataObject.value_or("").empty())
        {
            result.emplace_back(name, *object.EscapedDataObject);
        }
        else if (object.DataObject)
        {
            result.emplace_back(name, *object.DataObject);
        }
        else
        {
            result.emplace_back(name);
        }
    }
    return result;
}

std::vector<Data::ObjectUpdateResult>
PlayerDataConversion::ToUpdateResults(const std::optional<std::vector<Backend::SetObjectInfo>>& results)
{
    std::vector<Data::ObjectUpdateResult> converted;
    if (!results)
    {
        return converted;
    }
    for (const auto& result : *results)
    {
        converted.emplace_back(ToOperationResult(result.SetResult), result.ObjectName.value_or(""),
                               result.OperationReason);
    }
    return converted;
}

std::optional<std::string> PlayerDataConversion::SerializedContent(const Data::ObjectUpdate& update)
{
    if (!update.SerializedDataObject().value_or("").empty())
    {
        return update.SerializedDataObject();
    }
    if (update.DataObject())
    {
        return update.DataObject()->dump();
    }
    return std::nullopt;
}

Backend::UpdateUserDataRequest
PlayerDataConversion::ToUserDataUpdate(const std::vector<Data::ObjectUpdate>& updates)
{
    Backend::JsonMap<std::string> data;
    std::vector<std::string> removals;
    for (const auto& update : updates)
    {
        if (update.DeleteObject())
        {
            removals.push_back(update.Key());
        }
        else
        {
            data[update.Key()] = SerializedContent(update).value_or("");
        }
    }
    Backend::UpdateUserDataRequest request;
    if (!data.empty())
    {
        request.Data = std::move(data);
    }
    if (!removals.empty())
    {
        request.KeysToRemove = std::move(removals);
    }
    return request;
}

std::vector<Backend::SetObject>
PlayerDataConversion::ToSetObjects(const std::vector<Data::ObjectUpdate>& updates)
{
    std::vector<Backend::SetObject> objects;
    for (const auto& update : updates)
    {
        Backend::SetObject object{.DeleteObject = update.DeleteObject(), .ObjectName = update.Key()};
        if (const std::optional<std::string> content = SerializedContent(update))
        {
            object.DataObject = Backend::Json(*content);
            object.EscapedDataObject = content;
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace Dunmarrow::Corvex::PlayFab
