#include "game/content/ui/ui_parse_parts.h"

#include "game/content/palette_asset.h"
#include "game/core/common/palette.h"

#include <algorithm>
#include <filesystem>

namespace Content
{

Engine::Color UiColor::Get() const
{
    if (paletteName.empty())
    {
        return literal;
    }
    const Engine::Color* named = FindPaletteColor(Core::Palette::Current(), paletteName);
    return named != nullptr ? *named : literal;
}

void CheckKeys(const AssetValue& value, std::initializer_list<std::string_view> known)
{
    for (const std::string& key : value.Keys())
    {
        if (std::find(known.begin(), known.end(), key) == known.end())
        {
            std::string names;
            for (std::string_view name : known)
            {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            value[key].Fail("is not known here (known: " + names + ")");
        }
    }
}

UiColor ReadUiColor(const AssetValue& value)
{
    if (value.IsText())
    {
        std::string name = value.String();
        if (FindPaletteColor(Core::Palette{}, name) == nullptr)
        {
            value.Fail("names the colour '" + name + "', which palette.json does not have");
        }
        return {std::move(name), {}};
    }
    const Engine::Color color = value.Color();
    for (float channel : {color.r, color.g, color.b, color.a})
    {
        if (channel < 0.0f || channel > 1.0f)
        {
            value.Fail("has a channel outside 0 to 1");
        }
    }
    return {{}, color};
}

std::string ReadAssetPath(const AssetValue& value)
{
    std::string path = value.String();
    const std::filesystem::path parsed(path);
    const bool climbs =
        std::any_of(parsed.begin(), parsed.end(), [](const auto& part) { return part == ".."; });
    if (path.empty() || parsed.is_absolute() || climbs)
    {
        value.Fail("must name a file inside the assets folder");
    }
    return path;
}

std::string ReadNodePath(const AssetValue& value)
{
    std::string path = value.String();
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
    {
        value.Fail("is not a node path (names separated by \"/\", \".\" or \"..\")");
    }
    return path;
}

} // namespace Content
