#include "game/content/palette_asset.h"

#include "engine/ads/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/render/color32.h"
#include "game/content/art/battlefield_art.h"
#include "game/content/asset_json.h"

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

/// [r, g, b] or [r, g, b, a], each from 0 to 1.
std::optional<Engine::Color> ChannelColor(const nlohmann::json& value)
{
    if (value.size() < 3 || value.size() > 4)
    {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (!value[i].is_number() || value[i].get<float>() < 0.0f || value[i].get<float>() > 1.0f)
        {
            return std::nullopt;
        }
        channels[i] = value[i].get<float>();
    }
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Engine::Color> PaletteColor(const nlohmann::json& value)
{
    if (value.is_string())
    {
        return HexColor(value.get<std::string>());
    }
    return value.is_array() ? ChannelColor(value) : std::nullopt;
}

bool IsPaletteName(std::string_view name)
{
    for (const PaletteEntry& entry : PALETTE_ENTRIES)
    {
        if (entry.name == name)
        {
            return true;
        }
    }
    return false;
}

} // namespace

Core::Palette ReadPalette(const std::string& assetsFolder)
{
    const nlohmann::json document = LoadAssetJson(assetsFolder, PALETTE_FILE);
    const std::string where = "Game assets: " + assetsFolder + "/" + std::string(PALETTE_FILE) + ": ";
    Core::Palette palette;
    for (const PaletteEntry& entry : PALETTE_ENTRIES)
    {
        const auto found = document.find(entry.name);
        const std::optional<Engine::Color> color =
            found != document.end() ? PaletteColor(*found) : std::optional<Engine::Color>();
        if (color)
        {
            palette.*entry.color = *color;
        }
        else
        {
            Engine::Log::Error(where + "the colour \"" + std::string(entry.name) +
                               (found == document.end()
                                    ? "\" is missing"
                                    : "\" is neither \"#RRGGBB\" nor [r, g, b, a] from 0 to 1"));
        }
    }
    for (const auto& [name, value] : document.items())
    {
        if (!IsPaletteName(name))
        {
            Engine::Log::Warning(where + "the palette has no colour named \"" + name + "\"");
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
