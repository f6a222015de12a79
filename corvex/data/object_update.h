#pragma once

#include "corvex/data/data_json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Dunmarrow::Corvex::Data
{

/// What a write did to an object.
enum class DataOperationResult : int32_t
{
    None = 0,
    Created = 1,
    Updated = 2,
    Deleted = 3,
};

/// The outcome of one requested change: what happened to which key, and the backend's explanation when it
/// gave one. Immutable.
class ObjectUpdateResult
{
public:
    ObjectUpdateResult(DataOperationResult result, std::string key, std::optional<std::string> reason)
        : _result(result), _key(std::move(key)), _reason(std::move(reason))
    {
    }

    static ObjectUpdateResult Created(std::string key, std::optional<std::string> reason = std::nullopt)
    {
        return {DataOperationResult::Created, std::move(key), std::move(reason)};
    }
    static ObjectUpdateResult Updated(std::string key, std::optional<std::string> reason = std::nullopt)
    {
        return {DataOperationResult::Updated, std::move(key), std::move(reason)};
    }
    static ObjectUpdateResult Deleted(std::string key, std::optional<std::string> reason = std::nullopt)
    {
        return {DataOperationResult::Deleted, std::move(key), std::move(reason)};
    }
    static ObjectUpdateResult None(std::string key, std::optional<std::string> reason = std::nullopt)
    {
        return {DataOperationResult::None, std::move(key), std::move(reason)};
    }

    DataOperationResult Result() const { return _result; }
    const std::string& Key() const { return _key; }
    const std::optional<std::string>& Reason() const { return _reason; }

private:
    DataOperationResult _result;
    std::string _key;
    std::optional<std::string> _reason;
};

/// One requested change of an object: new content (as a value or as JSON text) or a deletion. Immutable.
class ObjectUpdate
{
public:
    ObjectUpdate(std::string key, std::optional<JsonValue> dataObject,
                 std::optional<std::string> serializedDataObject, bool deleteObject)
        : _key(std::move(key)), _dataObject(std::move(dataObject)),
          _serializedDataObject(std::move(serializedDataObject)), _deleteObject(deleteObject)
    {
    }

    /// Removes the object under `key`.
    static ObjectUpdate Delete(std::string key) { return {std::move(key), std::nullopt, std::nullopt, true}; }
    /// Writes `value` (a parsed value, or anything else the JSON library can write) under `key`.
    template <typename T>
    requires(std::is_same_v<T, JsonValue> ||
             !std::is_convertible_v<const T&, std::string_view>) static ObjectUpdate
        UpdateOrCreate(std::string key, const T& value)
    {
        return {std::move(key), JsonValue(value), std::nullopt, false};
    }
    /// Writes the JSON text `serializedDataObject` under `key`.
    static ObjectUpdate UpdateOrCreate(std::string key, std::string serializedDataObject)
    {
        return {std::move(key), std::nullopt, std::move(serializedDataObject), false};
    }

    const std::string& Key() const { return _key; }
    const std::optional<JsonValue>& DataObject() const { return _dataObject; }
    const std::optional<std::string>& SerializedDataObject() const { return _serializedDataObject; }
    bool DeleteObject() const { return _deleteObject; }

    /// The result this change has when it succeeds: deleted or updated, for the same key, without a reason.
    ObjectUpdateResult CreateSuccessResult() const
    {
        return _deleteObject ? ObjectUpdateResult::Deleted(_key) : ObjectUpdateResult::Updated(_key);
    }

private:
    std::string _key;
    std::optional<JsonValue> _dataObject;
    std::optional<std::string> _serializedDataObject;
    bool _deleteObject;
};

} // namespace Dunmarrow::Corvex::Data
