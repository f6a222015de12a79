#include "game/content/effect_recipes.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/content/effect_defs.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_life_time.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/damage_show.h"

#include <memory>

namespace Content
{

namespace
{

Engine::SceneObject& Register(Engine::SceneObject& root)
{
    Engine::Resources::Register(std::string(EFFECT_FOLDER) + "/" + root.Name(), root);
    return root;
}

/// The number's own motion, on scaled time, beside the sideways drift of its root: it pops in and
/// rises, most of the way within its first half.
std::shared_ptr<const Engine::AnimationClip> RiseClip(const DamageShowDef& def)
{
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->length = def.time;
    auto& rise = clip->AddTrack("", Engine::AnimatedProperty::PositionY, Engine::CurveShape::Smooth);
    rise.keys = {{0.0f, 0.0f}, {def.time * 0.45f, def.rise * 0.7f}, {def.time, def.rise}};
    auto& pop = clip->AddTrack("", Engine::AnimatedProperty::Scale, Engine::CurveShape::Smooth);
    pop.keys = {{0.0f, def.popScale}, {def.time * 0.15f, 1.0f}};
    return clip;
}

void BuildDamageShow(const DamageShowDef& def)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    Engine::SceneObject& number = Engine::SceneObject::Create("Text", &root);
    auto& text = number.AddComponent<Engine::WorldText>();
    text.SetSortingLayer(Core::SortingLayers::WORLD_TEXT);
    text.Style().fontSize = def.fontSize;
    text.Style().outlineWidth = def.outlineWidth;
    auto& animator = number.AddComponent<Engine::Animator>();
    animator.AddState("Rise", RiseClip(def));
    animator.SetDefaultState("Rise");
    auto& show = root.AddComponent<Gameplay::DamageShow>();
    show.time = def.time;
    show.tmp = &text;
    Register(root);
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
