#include "game/content/effect_recipes.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/content/asset_json.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_life_time.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/damage_show.h"

namespace Content
{

namespace
{

std::string SectionName(const nlohmann::json& effects, std::string_view section)
{
    return Read<std::string>(effects.value(std::string(section), nlohmann::json::object()), "name",
                             std::string(section));
}

Engine::SceneObject& Register(Engine::SceneObject& root)
{
    Engine::Resources::Register(std::string(EFFECT_FOLDER) + "/" + root.Name(), root);
    return root;
}

void BuildDamageShow(const nlohmann::json& values, const std::string& name)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    auto& text = root.AddComponent<Engine::WorldText>();
    text.SetSortingLayer(Core::SortingLayers::WORLD_TEXT);
    text.Style().fontSize = Read(values, "fontSize", text.Style().fontSize);
    text.Style().outlineWidth = Read(values, "outlineWidth", text.Style().outlineWidth);
    auto& show = root.AddComponent<Gameplay::DamageShow>();
    show.time = Read(values, "time", show.time);
    show.tmp = &text;
    Register(root);
}

/// A child picture of `sprite`, scaled to `size` world units across (the root's scale comes on top).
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

void BuildAoe(const nlohmann::json& values, const std::string& name)
{
    // At scale 1 the ring is one world unit across, the diameter its damage reaches.
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    const Engine::Sprite* ring =
        Engine::Graphics::FindSprite(Read<std::string>(values, "sprite", {}).c_str());
    root.AddComponent<Gameplay::AoeDamage>().sprite = &AddPicture(root, ring, 1.0f);
    Register(root);
}

} // namespace

void BuildTimedEffect(const nlohmann::json& values, const std::string& name)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    const std::string emoji = Engine::EmojiSpriteName(Read<std::string>(values, "art", {}));
    AddPicture(root, Engine::Graphics::FindSprite(emoji.c_str()), Read(values, "artSize", 1.0f));
    auto& lifeTime = root.AddComponent<Core::ObjectLifeTime>();
    lifeTime.destroy = false;
    lifeTime.time = Read(values, "time", lifeTime.time);
    Register(root);
}

void BuildEffectTemplates(const nlohmann::json& effects)
{
    BuildDamageShow(effects.value("damageShow", nlohmann::json::object()),
                    SectionName(effects, "damageShow"));
    BuildAoe(effects.value("aoe", nlohmann::json::object()), SectionName(effects, "aoe"));
    BuildTimedEffect(effects.value("deadEffect", nlohmann::json::object()),
                     SectionName(effects, "deadEffect"));
}

Engine::SceneObject* FindEffectTemplate(const nlohmann::json& effects, std::string_view section)
{
    return Engine::Resources::Load<Engine::SceneObject>(std::string(EFFECT_FOLDER) + "/" +
                                                        SectionName(effects, section));
}

} // namespace Content
