#pragma once

#include "engine/ads/ad_overlay_style.h"
#include "game/core/common/palette.h"

#include <string>
#include <string_view>

namespace Content
{

/// The game's colours as "palette.json" of `assetsFolder` names them. Each colour is "#RRGGBB" or an
/// array [r, g, b] or [r, g, b, a] of channels from 0 to 1. A missing or malformed colour is logged
/// with the file and the colour's name and stays white; a name the palette does not know is logged
/// too.
Core::Palette ReadPalette(const std::string& assetsFolder);

/// The colour of `palette` named `name` in palette.json ("gold", "screenHighlight"), or null for a name
/// the palette does not have.
const Engine::Color* FindPaletteColor(const Core::Palette& palette, std::string_view name);

/// Reads the palette (see `ReadPalette`) and puts it in use: as `Core::Palette::Current()` and as the
/// look of the simulated video (see `AdOverlayLook`).
void LoadPalette(const std::string& assetsFolder);

/// The simulated video in `palette`'s colours, with the battlefield's glow and ring behind its
/// countdown.
Engine::AdOverlayStyle AdOverlayLook(const Core::Palette& palette);

} // namespace Content
