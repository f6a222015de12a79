#pragma once

#include "engine/core/vector2.h"
#include "engine/render/world_renderer.h"
#include "game/core/common/battlefield_sorting.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Engine
{
class AudioClip;
class CircleCollider2D;
class SceneObject;
class SpriteRenderer;
} // namespace Engine

namespace Content
{

/// The resource folder of the enemy's minion templates (guards and minions placed with a map).
inline constexpr std::string_view ENEMY_MINION_FOLDER = "Prefabs/Minion/Enemy";

/// A child node of `parent` at `offset` (local units).
Engine::SceneObject& AddNode(Engine::SceneObject& parent, std::string name, Engine::Vector2 offset);

/// A child showing the emoji `art`, `size` world units across (before its parents' scale), on
/// `layer`.
Engine::SpriteRenderer& AddEmoji(Engine::SceneObject& parent, std::string name, std::string_view art,
                                 float size, int32_t layer = Core::SortingLayers::UNITS);

/// A trigger circle of `radius` on `object`.
Engine::CircleCollider2D& AddTriggerCircle(Engine::SceneObject& object, float radius);

/// The template registered as "<folder>/<name>", or null; a name that is given but not registered is
/// logged with `user` (what wanted it).
Engine::SceneObject* FindTemplate(std::string_view folder, const std::string& name, std::string_view user);

/// Whether an entry's "side" is the enemy's.
bool IsEnemySide(const nlohmann::json& entry);

/// The sound named by the field `key` of `values`, or null.
const Engine::AudioClip* ReadClip(const nlohmann::json& values, std::string_view key);

/// `entry` laid over `defaults` (objects merge field by field).
nlohmann::json Merged(const nlohmann::json& defaults, const nlohmann::json& entry);

/// The object `key` of `document`, or an empty object.
const nlohmann::json& SectionOf(const nlohmann::json& document, std::string_view key);

} // namespace Content
