#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Engine
{
class SceneObject;
}

namespace Content
{

/// The resource folder of the battlefield's effect templates.
inline constexpr std::string_view EFFECT_FOLDER = "Prefabs/Effect";

/// Builds and registers the floating damage number, the area-damage ring and the death puff from
/// assets/effects.json. Returns nothing: templates are found under `EFFECT_FOLDER`.
void BuildEffectTemplates(const nlohmann::json& effects);

/// Builds and registers under `EFFECT_FOLDER` a short-lived picture: the emoji of "art" at "artSize"
/// world units, handed back to the pool after "time" seconds.
void BuildTimedEffect(const nlohmann::json& values, const std::string& name);

/// The registered effect template named by `section` of assets/effects.json, or null.
Engine::SceneObject* FindEffectTemplate(const nlohmann::json& effects, std::string_view section);

} // namespace Content
