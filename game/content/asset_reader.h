#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "runtime/enum_names.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

/// One value of an asset file together with its place in the file, read with checks: every read of a
/// missing field or of a value of another kind throws `AssetError` naming the file and the field.
/// Values share the document they come from, which lives as long as any of them.
class AssetValue
{
public:
    /// The whole document `json` of the file `file`.
    AssetValue(std::shared_ptr<const nlohmann::json> json, std::string file);

    const std::string& File() const { return _file; }
    /// The place of this value: "minions[2].minion"; empty for the whole document.
    const std::string& Path() const { return _path; }

    /// The member `key`, which must be there (and not null).
    AssetValue operator[](std::string_view key) const;
    /// The member `key`, or none when it is absent or null.
    std::optional<AssetValue> Find(std::string_view key) const;
    /// The elements of an array.
    std::vector<AssetValue> Items() const;
    /// This object laid over the object `defaults`, member by member (the entries of a list over the
    /// list's defaults); the result keeps this value's place.
    AssetValue Over(const AssetValue& defaults) const;

    /// The names of an object's members, in the file's order.
    std::vector<std::string> Keys() const;
    /// Whether the value is a text (rather than a number, list or object).
    bool IsText() const { return _json->is_string(); }
    /// Whether the value is an array.
    bool IsList() const { return _json->is_array(); }

    int32_t Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    /// A point written as [x, y].
    Engine::Vector2 Vector2() const;
    /// A colour written as [r, g, b] or [r, g, b, a] (alpha 1 when left out).
    Engine::Color Color() const;
    /// The value of an enumeration written by one of its names.
    template <typename E, size_t N> E Enum(const Runtime::EnumNameTable<E, N>& names) const
    {
        if (const std::optional<E> value = Runtime::EnumFromJson(*_json, names))
        {
            return *value;
        }
        std::string known;
        for (const auto& [value, name] : names)
        {
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        Throw(Runtime::EnumNameProblem(*_json, _path) + " Known names: " + known + ".");
    }
    /// A name that must be one of `known`, the names of the templates of `kind` ("minion"); with
    /// `noneAllowed`, the empty name stands for none.
    std::string Reference(const std::set<std::string>& known, std::string_view kind,
                          bool noneAllowed = false) const;
    /// An array of such names, none of them empty.
    std::vector<std::string> References(const std::set<std::string>& known, std::string_view kind) const;

    /// The elements of an array, each read by `read` (a member function such as `&AssetValue::Int`).
    template <typename Read> auto List(Read read) const
    {
        std::vector<decltype((std::declval<const AssetValue&>().*read)())> values;
        for (const AssetValue& item : Items())
        {
            values.push_back((item.*read)());
        }
        return values;
    }

    /// Throws `AssetError` for this value: "The field '<path>' <what>.".
    [[noreturn]] void Fail(std::string_view what) const;

private:
    AssetValue(const AssetValue& parent, const nlohmann::json& json, std::string path);
    [[noreturn]] void Throw(std::string_view problem) const;
    [[noreturn]] void WrongKind(std::string_view expected) const;

    std::shared_ptr<const nlohmann::json> _document;
    const nlohmann::json* _json;
    std::string _file;
    std::string _path;
};

/// The document of the file `fileName` in `assetsFolder`. A file that cannot be read, is no JSON or
/// holds no object throws `AssetError` naming the file.
AssetValue LoadAsset(const std::string& assetsFolder, std::string_view fileName);

} // namespace Content
