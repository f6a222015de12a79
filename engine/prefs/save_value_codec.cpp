#include "engine/prefs/save_value_codec.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Engine::SaveValueCodec
{
namespace
{

/// A stored whole number as an int32: beyond the range it is clamped, and `repaired` says so.
int32_t ToInt32(int64_t value, std::string& repaired)
{
    const int64_t clamped =
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (clamped != value)
    {
        repaired = std::to_string(value) + " is beyond the int range; it reads as " + std::to_string(clamped);
    }
    return static_cast<int32_t>(clamped);
}

/// A string-to-int map written as JSON: values beyond the int range are clamped, entries that are no
/// whole number dropped; `repaired` lists both.
SaveStore::IntMap DecodeIntMap(const std::string& content, std::string& repaired)
{
    const nlohmann::json document = nlohmann::json::parse(content);
    if (!document.is_object())
    {
        throw std::invalid_argument("not a map");
    }
    SaveStore::IntMap map;
    for (const auto& [name, value] : document.items())
    {
        std::string entry;
        if (value.is_number_integer())
        {
            const int64_t number =
                value.is_number_unsigned()
                    ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                    : value.get<int64_t>();
            map[name] = ToInt32(number, entry);
        }
        else
        {
            entry = value.dump() + " is no whole number; the entry is dropped";
        }
        if (!entry.empty())
        {
            repaired += (repaired.empty() ? "" : "; ") + ("\"" + name + "\": " + entry);
        }
    }
    return map;
}

} // namespace

void BindValue(sqlite3_stmt* statement, const SaveStore::Value& value)
{
    std::visit(
        [statement](const auto& item)
        {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool>)
            {
                sqlite3_bind_int(statement, 3, static_cast<int>(item));
            }
            else if constexpr (std::is_same_v<T, float>)
            {
                sqlite3_bind_double(statement, 3, item);
            }
            else if constexpr (std::is_same_v<T, std::string>)
            {
                sqlite3_bind_text(statement, 3, item.c_str(), static_cast<int>(item.size()),
                                  SQLITE_TRANSIENT);
            }
            else
            {
                const std::string json = nlohmann::json(item).dump();
                sqlite3_bind_text(statement, 3, json.c_str(), static_cast<int>(json.size()),
                                  SQLITE_TRANSIENT);
            }
        },
        value);
}

std::optional<SaveStore::Value> DecodeValue(int type, sqlite3_stmt* row, std::string& repaired)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    const std::string content = text != nullptr ? text : "";
    const int stored = sqlite3_column_type(row, 2);
    auto require = [](bool acceptable, const char* what)
    {
        if (!acceptable)
        {
            throw std::invalid_argument(std::string("not ") + what);
        }
    };
    switch (type)
    {
    case 0:
        require(stored == SQLITE_INTEGER, "a whole number");
        return SaveStore::Value(ToInt32(sqlite3_column_int64(row, 2), repaired));
    case 1:
        require(stored == SQLITE_INTEGER, "a whole number");
        return SaveStore::Value(sqlite3_column_int64(row, 2) != 0);
    case 2:
        require(stored == SQLITE_INTEGER || stored == SQLITE_FLOAT, "a number");
        return SaveStore::Value(static_cast<float>(sqlite3_column_double(row, 2)));
    case 3:
        return SaveStore::Value(content);
    case 4:
        return SaveStore::Value(nlohmann::json::parse(content).get<SaveStore::StringList>());
    case 5:
        return SaveStore::Value(DecodeIntMap(content, repaired));
    case 6:
        return SaveStore::Value(nlohmann::json::parse(content).get<SaveStore::BoolMap>());
    default:
        return std::nullopt;
    }
}

} // namespace Engine::SaveValueCodec
