#include "game/content/asset_reader.h"

#include "game/content/asset_error.h"

#include <fstream>
#include <limits>
#include <utility>

namespace Content
{

namespace
{

std::string MemberPath(const std::string& path, std::string_view key)
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

} // namespace

AssetValue::AssetValue(std::shared_ptr<const nlohmann::json> json, std::string file)
    : _document(std::move(json)), _json(_document.get()), _file(std::move(file))
{
}

AssetValue::AssetValue(const AssetValue& parent, const nlohmann::json& json, std::string path)
    : _document(parent._document), _json(&json), _file(parent._file), _path(std::move(path))
{
}

AssetValue AssetValue::operator[](std::string_view key) const
{
    if (std::optional<AssetValue> member = Find(key))
    {
        return *std::move(member);
    }
    throw AssetError(_file, MemberPath(_path, key), "The field '" + MemberPath(_path, key) + "' is missing.");
}

std::optional<AssetValue> AssetValue::Find(std::string_view key) const
{
    if (!_json->is_object())
    {
        WrongKind("an object");
    }
    const auto found = _json->find(key);
    if (found == _json->end() || found->is_null())
    {
        return std::nullopt;
    }
    return AssetValue(*this, *found, MemberPath(_path, key));
}

std::vector<AssetValue> AssetValue::Items() const
{
    if (!_json->is_array())
    {
        WrongKind("an array");
    }
    std::vector<AssetValue> items;
    items.reserve(_json->size());
    for (size_t index = 0; index < _json->size(); ++index)
    {
        items.push_back(AssetValue(*this, (*_json)[index], _path + "[" + std::to_string(index) + "]"));
    }
    return items;
}

AssetValue AssetValue::Over(const AssetValue& defaults) const
{
    if (!_json->is_object())
    {
        WrongKind("an object");
    }
    if (!defaults._json->is_object())
    {
        defaults.WrongKind("an object");
    }
    auto merged = std::make_shared<nlohmann::json>(*defaults._json);
    merged->merge_patch(*_json);
    AssetValue value(std::move(merged), _file);
    value._path = _path;
    return value;
}

int32_t AssetValue::Int() const
{
    if (!_json->is_number_integer())
    {
        WrongKind("a whole number");
    }
    const bool fits = _json->is_number_unsigned()
                          ? _json->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : _json->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                _json->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits)
    {
        Fail("holds " + _json->dump() + ", which is out of the range of a 32-bit whole number");
    }
    return _json->get<int32_t>();
}

float AssetValue::Float() const
{
    if (!_json->is_number())
    {
        WrongKind("a number");
    }
    return _json->get<float>();
}

bool AssetValue::Bool() const
{
    if (!_json->is_boolean())
    {
        WrongKind("true or false");
    }
    return _json->get<bool>();
}

std::vector<std::string> AssetValue::Keys() const
{
    if (!_json->is_object())
    {
        WrongKind("an object");
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : _json->items())
    {
        keys.push_back(key);
    }
    return keys;
}

std::string AssetValue::String() const
{
    if (!_json->is_string())
    {
        WrongKind("a text");
    }
    return _json->get<std::string>();
}

Engine::Vector2 AssetValue::Vector2() const
{
    if (!_json->is_array() || _json->size() != 2 || !(*_json)[0].is_number() || !(*_json)[1].is_number())
    {
        WrongKind("a point [x, y]");
    }
    return {(*_json)[0].get<float>(), (*_json)[1].get<float>()};
}

Engine::Color AssetValue::Color() const
{
    bool numbers = _json->is_array() && _json->size() >= 3 && _json->size() <= 4;
    for (size_t index = 0; numbers && index < _json->size(); ++index)
    {
        numbers = (*_json)[index].is_number();
    }
    if (!numbers)
    {
        WrongKind("a colour [r, g, b] or [r, g, b, a]");
    }
    const nlohmann::json& rgba = *_json;
    return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(),
            rgba.size() == 4 ? rgba[3].get<float>() : 1.0f};
}

std::string AssetValue::Reference(const std::set<std::string>& known, std::string_view kind,
                                  bool noneAllowed) const
{
    std::string name = String();
    if (!known.contains(name) && !(noneAllowed && name.empty()))
    {
        Fail("names the unknown " + std::string(kind) + " '" + name + "'");
    }
    return name;
}

std::vector<std::string> AssetValue::References(const std::set<std::string>& known,
                                                std::string_view kind) const
{
    std::vector<std::string> names;
    for (const AssetValue& item : Items())
    {
        names.push_back(item.Reference(known, kind));
    }
    return names;
}

void AssetValue::Fail(std::string_view what) const
{
    Throw("The field '" + _path + "' " + std::string(what) + ".");
}

void AssetValue::Throw(std::string_view problem) const
{
    throw AssetError(_file, _path, problem);
}

void AssetValue::WrongKind(std::string_view expected) const
{
    if (_path.empty())
    {
        Throw("The file holds " + std::string(_json->type_name()) + " where " + std::string(expected) +
              " is expected.");
    }
    Fail("holds " + std::string(_json->type_name()) + " where " + std::string(expected) + " is expected");
}

AssetValue LoadAsset(const std::string& assetsFolder, std::string_view fileName)
{
    const std::string file(fileName);
    std::ifstream in(assetsFolder + "/" + file);
    if (!in)
    {
        throw AssetError(file, {}, "The file cannot be read from " + assetsFolder + ".");
    }
    auto document = std::make_shared<nlohmann::json>();
    try
    {
        *document = nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        // The parser's text begins with its own code in brackets, which says nothing to a reader.
        const std::string_view text = error.what();
        const size_t start = text.find("] ");
        throw AssetError(file, {},
                         "The file is not valid JSON: " +
                             std::string(start == std::string_view::npos ? text : text.substr(start + 2)));
    }
    if (!document->is_object())
    {
        throw AssetError(file, {},
                         "The file holds " + std::string(document->type_name()) +
                             " where an object is expected.");
    }
    return AssetValue(std::move(document), file);
}

} // namespace Content
