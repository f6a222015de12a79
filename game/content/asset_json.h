#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Content
{

/// The JSON document `fileName` of the assets folder; an unreadable or malformed file is logged and
/// reads as an empty object, so that every value falls back to its default.
nlohmann::json LoadAssetJson(const std::string& assetsFolder, std::string_view fileName);

/// A point written as [x, y]; `fallback` when the value is missing or malformed.
Engine::Vector2 ReadVector2(const nlohmann::json& value, Engine::Vector2 fallback = {});
/// A colour written as [r, g, b, a] (alpha optional); `fallback` when missing or malformed.
Engine::Color ReadColor(const nlohmann::json& value, Engine::Color fallback = Engine::Color::White());

/// The field `key` of `object` as a `T`; `fallback` when it is missing or of another type.
template <class T> T Read(const nlohmann::json& object, std::string_view key, T fallback)
{
    if (!object.is_object())
    {
        return fallback;
    }
    const auto found = object.find(key);
    if (found == object.end())
    {
        return fallback;
    }
    try
    {
        return found->get<T>();
    }
    catch (const nlohmann::json::exception&)
    {
        return fallback;
    }
}

} // namespace Content
