#include "game/content/recipe_parts.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/asset_json.h"

#include <nlohmann/json.hpp>

namespace Content
{

namespace
{
constexpr std::string_view SIDE_OF_THE_ENEMY = "Enemy";
} // namespace

Engine::SceneObject& AddNode(Engine::SceneObject& parent, std::string name, Engine::Vector2 offset)
{
    Engine::SceneObject& node = Engine::SceneObject::Create(std::move(name), &parent);
    node.GetTransform().SetLocalPosition(offset);
    return node;
}

Engine::SpriteRenderer& AddEmoji(Engine::SceneObject& parent, std::string name, std::string_view art,
                                 float size, int32_t layer)
{
    Engine::SceneObject& picture = Engine::SceneObject::Create(std::move(name), &parent);
    picture.GetTransform().SetLocalScale(size);
    auto& renderer = picture.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(layer);
    renderer.SetSprite(Engine::Graphics::FindSprite(Engine::EmojiSpriteName(art).c_str()));
    return renderer;
}

Engine::CircleCollider2D& AddTriggerCircle(Engine::SceneObject& object, float radius)
{
    auto& circle = object.AddComponent<Engine::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(radius);
    return circle;
}

Engine::SceneObject* FindTemplate(std::string_view folder, const std::string& name, std::string_view user)
{
    if (name.empty())
    {
        return nullptr;
    }
    auto* found = Engine::Resources::Load<Engine::SceneObject>(std::string(folder) + "/" + name);
    if (found == nullptr)
    {
        Engine::Log::Warning("Game assets: " + std::string(user) + " names the unknown template \"" +
                             std::string(folder) + "/" + name + "\"");
    }
    return found;
}

bool IsEnemySide(const nlohmann::json& entry)
{
    return Read<std::string>(entry, "side", {}) == SIDE_OF_THE_ENEMY;
}

const Engine::AudioClip* ReadClip(const nlohmann::json& values, std::string_view key)
{
    const std::string name = Read<std::string>(values, key, {});
    return name.empty() ? nullptr : Engine::Audio::FindClip(name);
}

nlohmann::json Merged(const nlohmann::json& defaults, const nlohmann::json& entry)
{
    nlohmann::json merged = defaults;
    merged.merge_patch(entry);
    return merged;
}

const nlohmann::json& SectionOf(const nlohmann::json& document, std::string_view key)
{
    static const nlohmann::json s_empty = nlohmann::json::object();
    if (!document.is_object())
    {
        return s_empty;
    }
    const auto found = document.find(key);
    return found != document.end() && found->is_object() ? *found : s_empty;
}

} // namespace Content
