#pragma once

#include "engine/core/vector2.h"
#include "engine/render/world_renderer.h"
#include "game/core/common/battlefield_sorting.h"

#include <string>
#include <string_view>

namespace Engine
{
class AudioClip;
class CircleCollider2D;
class SceneObject;
class Sprite;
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

/// A child named "Picture" showing `sprite` (drawn in code; null draws nothing), scaled to `size`
/// world units across before the root's scale, on the effects layer.
Engine::SpriteRenderer& AddPicture(Engine::SceneObject& root, const Engine::Sprite* sprite, float size);

/// A trigger circle of `radius` on `object`.
Engine::CircleCollider2D& AddTriggerCircle(Engine::SceneObject& object, float radius);

/// The template registered as "<folder>/<name>", or null; a name that is given but not registered is
/// logged with `user` (what wanted it).
Engine::SceneObject* FindTemplate(std::string_view folder, const std::string& name, std::string_view user);

/// The sound called `name`, or null when the name is empty or no sound has it.
const Engine::AudioClip* ClipNamed(const std::string& name);

} // namespace Content
