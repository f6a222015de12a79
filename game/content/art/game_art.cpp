#include "game/content/art/game_art.h"

#include "engine/core/log.h"
#include "engine/render/builtin_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "game/content/art/battlefield_art.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

namespace Content
{
namespace
{

/// Pixels of an emoji sprite's longer side; drawn in the world at one unit for this many pixels.
constexpr int EMOJI_PIXELS = 128;

struct Icon
{
    std::string_view name;
    std::string_view emoji;
};

constexpr Icon GAME_ICONS[] = {
    {"icon/gold", "🪙"},     {"icon/gem", "💎"},          {"icon/heart", "❤️"},
    {"icon/star", "⭐"},        {"icon/lock", "🔒"},         {"icon/settings", "⚙️"},
    {"icon/sound", "🔊"},       {"icon/mute", "🔇"},         {"icon/trophy", "🏆"},
    {"icon/gift", "🎁"},        {"icon/video", "📺"},        {"icon/timer", "⏱️"},
    {"icon/fire", "🔥"},        {"icon/ice", "❄️"},     {"icon/bolt", "⚡"},
    {"icon/bomb", "💣"},        {"icon/potion", "🧪"},    {"icon/sword", "🗡️"},
    {"icon/swords", "⚔️"}, {"icon/shield", "🛡️"}, {"icon/castle", "🏰"},
    {"icon/crown", "👑"},       {"icon/scroll", "📜"},       {"icon/chain", "⛓️"},
    {"icon/human", "🧑"},    {"icon/dice", "🎲"},         {"icon/check", "✅"},
    {"icon/cross", "❌"},       {"icon/up", "⬆️"},      {"icon/summon", "🔮"},
    {"icon/map", "🗺️"},   {"icon/flag", "🚩"},         {"icon/star2", "🌟"},
    {"icon/star3", "💫"},
};

void CollectArt(const nlohmann::json& value, std::set<std::string>& found)
{
    if (value.is_object())
    {
        for (const auto& [key, item] : value.items())
        {
            if (key == "art" && item.is_string())
            {
                found.insert(item.get<std::string>());
            }
            else
            {
                CollectArt(item, found);
            }
        }
    }
    else if (value.is_array())
    {
        for (const auto& item : value)
        {
            CollectArt(item, found);
        }
    }
}

void CollectArtOfFile(const std::filesystem::path& file, std::set<std::string>& found)
{
    if (file.extension() != ".json")
    {
        return;
    }
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_discarded())
    {
        CollectArt(json, found);
    }
}

/// The art of the files of the assets folder and of its screens (ui/ and below).
std::set<std::string> ArtOfAssets(const std::string& folder)
{
    std::set<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        CollectArtOfFile(entry.path(), found);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/ui", error))
    {
        CollectArtOfFile(entry.path(), found);
    }
    return found;
}

} // namespace

void AddGameArt(Engine::SpriteAtlasBuilder& builder, Engine::ITextRasterizer& rasterizer,
                const std::string& assetsFolder)
{
    Engine::AddBuiltinArt(builder);
    AddBattlefieldArt(builder);
    Engine::SpriteSettings settings;
    settings.pixelsPerUnit = static_cast<float>(EMOJI_PIXELS);
    for (const Icon& icon : GAME_ICONS)
    {
        if (!Engine::AddEmojiSprite(builder, rasterizer, icon.name, icon.emoji, EMOJI_PIXELS, settings))
        {
            Engine::Log::Warning("The emoji font has no picture for the icon " + std::string(icon.name));
        }
    }
    for (const std::string& art : ArtOfAssets(assetsFolder))
    {
        if (!Engine::AddEmojiSprite(builder, rasterizer, Engine::EmojiSpriteName(art), art, EMOJI_PIXELS,
                                    settings))
        {
            Engine::Log::Warning("The emoji font has no picture for the art \"" + art + "\"");
        }
    }
}

} // namespace Content
