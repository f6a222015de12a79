#pragma once

#include <string>
#include <string_view>

namespace Engine
{

class ITextRasterizer;
class SpriteAtlasBuilder;
struct SpriteSettings;

/// Names of the engine's UI shapes drawn in code: what images, buttons and the advert stand-in draw
/// with. They are white or grey so that an image's colour tints them; the panel and button shapes are
/// nine-sliced and stretch to any size.
namespace BuiltinSprites
{
inline constexpr std::string_view WHITE = "ui/white";
inline constexpr std::string_view PANEL = "ui/panel";
inline constexpr std::string_view PANEL_SHADOW = "ui/panel_shadow";
inline constexpr std::string_view BUTTON = "ui/button";
inline constexpr std::string_view PILL = "ui/pill";
inline constexpr std::string_view PILL_FRAME = "ui/pill_frame";
inline constexpr std::string_view CIRCLE = "ui/circle";
inline constexpr std::string_view RING = "ui/ring";
inline constexpr std::string_view KNOB = "ui/knob";
inline constexpr std::string_view CHECK = "ui/check";
inline constexpr std::string_view GRADIENT = "ui/gradient";
inline constexpr std::string_view VIGNETTE = "ui/vignette";
} // namespace BuiltinSprites

/// Adds every shape of `BuiltinSprites` to the atlas being built.
void AddBuiltinArt(SpriteAtlasBuilder& builder);

/// The sprite name under which an emoji picture is kept: "emoji/" followed by the emoji itself.
std::string EmojiSpriteName(std::string_view utf8);

/// Adds the colour emoji `utf8` as sprite `name`: trimmed to its visible pixels and scaled to fit a
/// `size` × `size` square. Returns false (and adds nothing) when the emoji face has no picture for it.
bool AddEmojiSprite(SpriteAtlasBuilder& builder, ITextRasterizer& rasterizer, std::string_view name,
                    std::string_view utf8, int size, const SpriteSettings& settings);

} // namespace Engine
