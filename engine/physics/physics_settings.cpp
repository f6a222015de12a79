#include "engine/physics/physics_settings.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Engine
{
namespace
{
int LayerIndex(const std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void ReadLayers(const nlohmann::json& layers, PhysicsSettings& settings)
{
    settings.layerNames = layers.get<std::vector<std::string>>();
    if (settings.layerNames.size() > static_cast<size_t>(Layers::COUNT))
    {
        Log::Error("Physics settings: " + std::to_string(settings.layerNames.size()) +
                   " layers given, only " + std::to_string(Layers::COUNT) + " exist; the rest are ignored");
        settings.layerNames.resize(Layers::COUNT);
    }
}

void ReadCollisions(const nlohmann::json& collisions, PhysicsSettings& settings)
{
    for (const auto& [name, others] : collisions.items())
    {
        const int layer = LayerIndex(settings.layerNames, name);
        for (const std::string& otherName : others.get<std::vector<std::string>>())
        {
            const int other = LayerIndex(settings.layerNames, otherName);
            if (layer < 0 || other < 0)
            {
                Log::Warning("Physics settings: collision \"" + name + "\" with \"" + otherName +
                             "\" names an unknown layer; ignored");
                continue;
            }
            settings.collisions.SetCollides(layer, other, true);
        }
    }
}
} // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& document)
{
    PhysicsSettings settings;
    // Each part is read on its own so that one malformed entry does not discard the others.
    const auto readPart = [&document, &settings](const char* key, auto&& read)
    {
        if (!document.contains(key))
        {
            return;
        }
        try
        {
            read(document.at(key), settings);
        }
        catch (const nlohmann::json::exception& error)
        {
            Log::Error(std::string("Physics settings: \"") + key + "\" is malformed (" + error.what() +
                       "); default kept");
        }
    };
    readPart("gravity",
             [](const nlohmann::json& value, PhysicsSettings& target) {
                 target.gravity = {value.at(0).get<float>(), value.at(1).get<float>()};
             });
    readPart("velocityIterations", [](const nlohmann::json& value, PhysicsSettings& target)
             { target.velocityIterations = value.get<int>(); });
    readPart("positionIterations", [](const nlohmann::json& value, PhysicsSettings& target)
             { target.positionIterations = value.get<int>(); });
    readPart("layers", ReadLayers);
    readPart("collisions", ReadCollisions);
    return settings;
}

PhysicsSettings PhysicsSettings::Load(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
    {
        Log::Error("Physics settings: cannot read \"" + path + "\"; using defaults");
        return {};
    }
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        Log::Error("Physics settings: \"" + path + "\" is not a JSON object; using defaults");
        return {};
    }
    return FromJson(document);
}

} // namespace Engine
