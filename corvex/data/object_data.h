#pragma once

#include "corvex/data/data_json.h"
#include "runtime/errors.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// One object read from the backend: its key and its content, either parsed (`DataObject`) or as JSON text
/// (`SerializedDataObject`), never both. Immutable.
class ObjectData
{
public:
    /// An object whose content is the parsed `dataObject`.
    ObjectData(std::string key, JsonValue dataObject)
        : _key(std::move(key)), _dataObject(std::move(dataObject))
    {
    }
    /// An object whose content is the JSON text `serializedDataObject`.
    ObjectData(std::string key, std::string serializedDataObject)
        : _key(std::move(key)), _serializedDataObject(std::move(serializedDataObject))
    {
    }
    ObjectData(std::string key, const char* serializedDataObject)
        : ObjectData(std::move(key), std::string(serializedDataObject))
    {
    }
    /// An object without content.
    explicit ObjectData(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    const std::optional<JsonValue>& DataObject() const { return _dataObject; }
    const std::optional<std::string>& SerializedDataObject() const { return _serializedDataObject; }

    /// The content as a `T`: the parsed value converted, or else the text parsed and converted. A value of
    /// another kind throws `Runtime::InvalidCastException`, text that is not JSON `Runtime::FormatException`,
    /// and an object without content `Runtime::InvalidOperationException` "No data available.".
    template <typename T> T ToType() const
    {
        if (_dataObject)
        {
            return ConvertJson<T>(*_dataObject);
        }
        if (_serializedDataObject)
        {
            return ConvertJson<T>(ParseJson(*_serializedDataObject));
        }
        throw Runtime::InvalidOperationException("No data available.");
    }
    /// `ToType` for an object's members by name.
    std::map<std::string, JsonValue> ToDictionary() const
    {
        return ToType<std::map<std::string, JsonValue>>();
    }
    /// `ToType` for a list of values.
    std::vector<JsonValue> ToArray() const { return ToType<std::vector<JsonValue>>(); }

private:
    std::string _key;
    std::optional<JsonValue> _dataObject;
    std::optional<std::string> _serializedDataObject;
};

} // namespace Dunmarrow::Corvex::Data
