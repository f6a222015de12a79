#include "game/content/effect_recipes.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/content/effect_defs.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_life_time.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/damage_show.h"

namespace Content
{

namespace
{

Engine::SceneObject& Register(Engine::SceneObject& root)
{
    Engine::Resources::Register(std::string(EFFECT_FOLDER) + "/" + root.Name(), root);
    return root;
}

void BuildDamageShow(const DamageShowDef& def)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    auto& text = root.AddComponent<Engine::WorldText>();
    text.SetSortingLayer(Core::SortingLayers::WORLD_TEXT);
    text.Style().fontSize = def.fontSize;
    text.Style().outlineWidth = def.outlineWidth;
    auto& show = root.AddComponent<Gameplay::DamageShow>();
    show.time = def.time;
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

void BuildAoe(const AoeDef& def)
{
    // At scale 1 the ring is one world unit across, the diameter its damage reaches.
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    const Engine::Sprite* ring = Engine::Graphics::FindSprite(def.sprite.c_str());
    root.AddComponent<Gameplay::AoeDamage>().sprite = &AddPicture(root, ring, 1.0f);
    Register(root);
}

} // namespace

void BuildTimedEffect(const TimedEffectDef& effect)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(effect.name);
    const std::string emoji = Engine::EmojiSpriteName(effect.art.art);
    AddPicture(root, Engine::Graphics::FindSprite(emoji.c_str()), effect.art.artSize);
    auto& lifeTime = root.AddComponent<Core::ObjectLifeTime>();
    lifeTime.destroy = false;
    lifeTime.time = effect.time;
    Register(root);
}

void BuildEffectTemplates(const EffectsDef& effects)
{
    BuildDamageShow(effects.damageShow);
    BuildAoe(effects.aoe);
    BuildTimedEffect(effects.deadEffect);
}

} // namespace Content
