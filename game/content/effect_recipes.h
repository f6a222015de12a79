#pragma once

#include <string_view>

namespace Content
{

struct EffectsDef;
struct TimedEffectDef;

/// The resource folder of the battlefield's effect templates.
inline constexpr std::string_view EFFECT_FOLDER = "Prefabs/Effect";

/// Builds and registers under `EFFECT_FOLDER` the floating damage number, the area-damage ring and
/// the death puff.
void BuildEffectTemplates(const EffectsDef& effects);

/// Builds and registers under `EFFECT_FOLDER` a short-lived picture: its emoji, handed back to the
/// pool after its time.
void BuildTimedEffect(const TimedEffectDef& effect);

} // namespace Content
