#include "game/content/asset_json.h"

#include "engine/core/log.h"

#include <fstream>

namespace Content
{

nlohmann::json LoadAssetJson(const std::string& assetsFolder, std::string_view fileName)
{
    const std::string path = assetsFolder + "/" + std::string(fileName);
    std::ifstream file(path);
    if (!file)
    {
        Engine::Log::Error("Game assets: cannot read " + path);
        return nlohmann::json::object();
    }
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        Engine::Log::Error("Game assets: " + path + " is not a JSON object");
        return nlohmann::json::object();
    }
    return document;
}

Engine::Vector2 ReadVector2(const nlohmann::json& value, Engine::Vector2 fallback)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    {
        return fallback;
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

Engine::Color ReadColor(const nlohmann::json& value, Engine::Color fallback)
{
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
    {
        return fallback;
    }
    for (const auto& channel : value)
    {
        if (!channel.is_number())
        {
            return fallback;
        }
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.0f};
}

} // namespace Content
