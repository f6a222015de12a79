#pragma once

#include "game/content/def_parts.h"

#include <string>

namespace Content
{

/// The floating damage number: its text size and outline (world units) and how long it stays.
struct DamageShowDef
{
    std::string name;
    float time = 0.0f;
    float fontSize = 0.0f;
    float outlineWidth = 0.0f;
    /// How far a number rises over its time (world units), quickly at first so that the numbers of
    /// hits in a row stack rather than cover each other, and the scale it pops in from.
    float rise = 0.0f;
    float popScale = 1.0f;
};

/// The area-damage ring and the sprite it shows.
struct AoeDef
{
    std::string name;
    std::string sprite;
};

/// A short-lived picture, handed back to the pool `time` seconds after it appears.
struct TimedEffectDef
{
    std::string name;
    EmojiDef art;
    float time = 0.0f;
};

/// The battlefield's effects of assets/effects.json.
struct EffectsDef
{
    DamageShowDef damageShow;
    AoeDef aoe;
    TimedEffectDef deadEffect;
};

/// Reads assets/effects.json; its template names join `names.effects`.
EffectsDef ParseEffects(const AssetValue& document, TemplateNames& names);
/// A timed effect {"name", "art", "artSize", "time"}; its name joins `names.effects`.
TimedEffectDef ParseTimedEffect(const AssetValue& value, TemplateNames& names);

} // namespace Content
