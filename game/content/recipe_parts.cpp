#include "game/content/recipe_parts.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Content
{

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

Engine::SpriteRenderer& AddPicture(Engine::SceneObject& root, const Engine::Sprite* sprite, float size)
{
    Engine::SceneObject& picture = Engine::SceneObject::Create("Picture", &root);
    auto& renderer = picture.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(Core::SortingLayers::EFFECTS);
    renderer.SetSprite(sprite);
    if (sprite != nullptr && sprite->WorldSize().x > 0.0f)
    {
        picture.GetTransform().SetLocalScale(size / sprite->WorldSize().x);
    }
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

const Engine::AudioClip* ClipNamed(const std::string& name)
{
    return name.empty() ? nullptr : Engine::Audio::FindClip(name);
}

} // namespace Content
