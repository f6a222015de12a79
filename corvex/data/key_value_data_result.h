#pragma once

#include "corvex/data/data_json.h"
#include "runtime/errors.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Dunmarrow::Corvex::Data
{

/// Values by key, each as JSON text, as key-value reads (title data, publisher data) answer; the map may be
/// absent. Immutable.
class GetKeyValueDataResult
{
public:
    using DataMap = std::map<std::string, std::string, std::less<>>;

    explicit GetKeyValueDataResult(std::optional<DataMap> data) : _data(std::move(data)) {}

    const std::optional<DataMap>& Data() const { return _data; }

    /// The value under `key` parsed as JSON into a `T`; a missing key throws `Runtime::KeyNotFoundException`
    /// "Key '<key>' not found in data.", a value that is not JSON or not a `T` fails as `ConvertJson` and
    /// `ParseJson` do.
    template <typename T> T DeserializeValue(std::string_view key) const
    {
        const std::string* text = Find(key);
        if (text == nullptr)
        {
            throw Runtime::KeyNotFoundException("Key '" + std::string(key) + "' not found in data.");
        }
        return ConvertJson<T>(ParseJson(*text));
    }

    /// As `DeserializeValue` into `value`, yielding true; a missing key sets `value` to `T{}` and yields
    /// false.
    template <typename T> bool TryDeserializeValue(std::string_view key, T& value) const
    {
        const std::string* text = Find(key);
        if (text == nullptr)
        {
            value = T{};
            return false;
        }
        value = ConvertJson<T>(ParseJson(*text));
        return true;
    }

private:
    const std::string* Find(std::string_view key) const
    {
        if (!_data)
        {
            return nullptr;
        }
        const auto found = _data->find(key);
        return found != _data->end() ? &found->second : nullptr;
    }

    std::optional<DataMap> _data;
};

} // namespace Dunmarrow::Corvex::Data
