#include "game/content/palette_asset.h"

#include "engine/ads/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/render/color32.h"
#include "game/content/art/battlefield_art.h"
#include "game/content/asset_error.h"
#include "game/content/asset_reader.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace Content
{
namespace
{

constexpr std::string_view PALETTE_FILE = "palette.json";

struct PaletteEntry
{
    std::string_view name;
    Engine::Color Core::Palette::*color;
};

constexpr PaletteEntry PALETTE_ENTRIES[] = {
    {"navy", &Core::Palette::navy},
    {"panel", &Core::Palette::panel},
    {"panelDark", &Core::Palette::panelDark},
    {"panelShadow", &Core::Palette::panelShadow},
    {"backdrop", &Core::Palette::backdrop},
    {"gold", &Core::Palette::gold},
    {"goldShade", &Core::Palette::goldShade},
    {"green", &Core::Palette::green},
    {"mint", &Core::Palette::mint},
    {"blue", &Core::Palette::blue},
    {"violet", &Core::Palette::violet},
    {"red", &Core::Palette::red},
    {"grey", &Core::Palette::grey},
    {"muted", &Core::Palette::muted},
    {"screenWhite", &Core::Palette::screenWhite},
    {"screenHighlight", &Core::Palette::screenHighlight},
    {"screenRed", &Core::Palette::screenRed},
    {"screenMagenta", &Core::Palette::screenMagenta},
    {"adCover", &Core::Palette::adCover},
    {"adPanel", &Core::Palette::adPanel},
    {"adScreen", &Core::Palette::adScreen},
    {"adGlow", &Core::Palette::adGlow},
    {"adCountdownOutline", &Core::Palette::adCountdownOutline},
    {"costUnaffordable", &Core::Palette::costUnaffordable},
    {"costDiscounted", &Core::Palette::costDiscounted},
    {"costFullPrice", &Core::Palette::costFullPrice},
    {"dormant", &Core::Palette::dormant},
    {"hitFlash", &Core::Palette::hitFlash},
    {"damageByPlayer", &Core::Palette::damageByPlayer},
    {"damageToPlayer", &Core::Palette::damageToPlayer},
    {"aoeRingStart", &Core::Palette::aoeRingStart},
    {"aoeRingEnd", &Core::Palette::aoeRingEnd},
    {"towerHealth", &Core::Palette::towerHealth},
    {"towerRebuild", &Core::Palette::towerRebuild},
};

/// "#RRGGBB", opaque.
std::optional<Engine::Color> HexColor(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
    {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 1, end, rgb, 16);
    if (error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    return Engine::ColorFromHex(rgb);
}

/// A palette colour: "#RRGGBB", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
Engine::Color PaletteColor(const AssetValue& value)
{
    std::optional<Engine::Color> color;
    if (value.IsText())
    {
        color = HexColor(value.String());
    }
    else
    {
        const Engine::Color channels = value.Color();
        const auto inRange = [](float channel) { return channel >= 0.0f && channel <= 1.0f; };
        if (inRange(channels.r) && inRange(channels.g) && inRange(channels.b) && inRange(channels.a))
        {
            color = channels;
        }
    }
    if (!color)
    {
        value.Fail("is neither \"#RRGGBB\" nor [r, g, b, a] from 0 to 1");
    }
    return *color;
}

} // namespace

const Engine::Color* FindPaletteColor(const Core::Palette& palette, std::string_view name)
{
    for (const PaletteEntry& entry : PALETTE_ENTRIES)
    {
        if (entry.name == name)
        {
            return &(palette.*entry.color);
        }
    }
    return nullptr;
}

Core::Palette ReadPalette(const std::string& assetsFolder)
{
    const AssetValue document = LoadAsset(assetsFolder, PALETTE_FILE);
    Core::Palette palette;
    for (const PaletteEntry& entry : PALETTE_ENTRIES)
    {
        palette.*entry.color = PaletteColor(document[entry.name]);
    }
    for (const std::string& name : document.Keys())
    {
        if (FindPaletteColor(palette, name) == nullptr)
        {
            Engine::Log::Warning("Game assets: " + std::string(PALETTE_FILE) +
                                 ": the palette has no colour named \"" + name + "\"");
        }
    }
    return palette;
}

void LoadPalette(const std::string& assetsFolder)
{
    Core::Palette::Install(ReadPalette(assetsFolder));
    Engine::AdSdk::SetOverlayStyle(AdOverlayLook(Core::Palette::Current()));
}

Engine::AdOverlayStyle AdOverlayLook(const Core::Palette& palette)
{
    Engine::AdOverlayStyle style;
    style.cover = palette.adCover;
    style.panel = palette.adPanel;
    style.screen = palette.adScreen;
    style.glowSprite = BattlefieldSprites::GLOW;
    style.glow = palette.adGlow;
    style.spinnerSprite = BattlefieldSprites::AOE_RING;
    style.accent = palette.gold;
    style.countdownOutline = palette.adCountdownOutline;
    style.hint = palette.muted;
    style.closeButton = palette.red;
    style.continueButton = palette.green;
    return style;
}

} // namespace Content
