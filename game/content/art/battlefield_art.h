#pragma once

#include <string_view>

namespace Engine
{
class SpriteAtlasBuilder;
}

namespace Content
{

/// Names of the battlefield's shapes drawn in code: the unit shadow, the area ring and the glow (white
/// or grey, so that a sprite's colour tints them), the seamless ground tiles, and the projectiles,
/// each drawn flying to the right (+x) with its trail behind it: an arrow, an iron shot trailing
/// smoke, a fireball and a magic bolt.
namespace BattlefieldSprites
{
inline constexpr std::string_view UNIT_SHADOW = "fx/shadow";
inline constexpr std::string_view AOE_RING = "fx/ring";
inline constexpr std::string_view GLOW = "fx/glow";
inline constexpr std::string_view GRASS = "bg/grass";
inline constexpr std::string_view DIRT = "bg/dirt";
inline constexpr std::string_view ARROW = "fx/arrow";
inline constexpr std::string_view SHOT = "fx/shot";
inline constexpr std::string_view FIREBALL = "fx/fireball";
inline constexpr std::string_view BOLT = "fx/bolt";
} // namespace BattlefieldSprites

/// Adds every shape of `BattlefieldSprites` to the atlas being built.
void AddBattlefieldArt(Engine::SpriteAtlasBuilder& builder);

} // namespace Content
