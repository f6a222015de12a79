#pragma once

#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Data
{

/// Key-value data as the backend stores it (title data, publisher data): each value is JSON text.
class GetKeyValueDataResult
{
public:
    using DataMap = std::map<std::string, std::string>;

    /// Over `data`; absent when the backend sent none.
    explicit GetKeyValueDataResult(std::optional<DataMap> data = std::nullopt) : _data(std::move(data)) {}

    /// The values by key; absent when the backend sent none.
    const std::optional<DataMap>& Data() const { return _data; }

    /// The value under `key` parsed as JSON into a `T`. Throws `KeyNotFoundException` "Key '<key>' not
    /// found in data." when there is no such value, and `FormatException` when it is not a `T`.
    template <typename T> T DeserializeValue(const std::string& key) const
    {
        T value{};
        if (!TryDeserializeValue(key, value))
        {
            throw Runtime::KeyNotFoundException("Key '" + key + "' not found in data.");
        }
        return value;
    }

    /// Parses the value under `key` into `value` and yields true; without such a value, sets `value` to
    /// the default and yields false. A value that is not a `T` throws `FormatException`.
    template <typename T> bool TryDeserializeValue(const std::string& key, T& value) const
    {
        const auto found = _data ? _data->find(key) : DataMap::const_iterator();
        if (!_data || found == _data->end())
        {
            value = T{};
            return false;
        }
        try
        {
            value = nlohmann::json::parse(found->second).get<T>();
        }
        catch (const nlohmann::json::exception& error)
        {
            throw Runtime::FormatException("The value of key '" + key + "' cannot be read: " + error.what());
        }
        return true;
    }

private:
    std::optional<DataMap> _data;
};

} // namespace Dunmarrow::Corvex::Data
