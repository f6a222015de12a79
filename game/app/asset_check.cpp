#include "game/app/asset_check.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace ProjectTarn
{
namespace
{

/// The files the game reads at start-up, relative to the assets folder. The settings assets are
/// checked as their settings classes read them.
constexpr std::string_view REQUIRED_FILES[] = {
    "game.json",
    "effects.json",
    "projectiles.json",
    "minions.json",
    "towers.json",
    "humans.json",
    "levels.json",
    "battle.json",
    "physics.json",
    "palette.json",
    "localization/terms.json",
    "playfab-api/requests.json",
    "backend-seed.json",
};

/// What is wrong with the file at `path`; "" when it holds a JSON object.
std::string Problem(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
    {
        return "the file is missing";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::string("the file cannot be read (") + std::strerror(errno) + ")";
    }
    try
    {
        if (!nlohmann::json::parse(in).is_object())
        {
            return "the file holds no JSON object";
        }
    }
    catch (const nlohmann::json::exception& failure)
    {
        // nlohmann's messages start with their own error id in brackets; the rest is for people.
        std::string_view text = failure.what();
        if (const size_t end = text.find("] "); text.starts_with('[') && end != std::string_view::npos)
        {
            text.remove_prefix(end + 2);
        }
        return "the file is not valid JSON (" + std::string(text) + ")";
    }
    return {};
}

} // namespace

std::string CheckRequiredAssets(const std::string& assetsFolder)
{
    for (const std::string_view file : REQUIRED_FILES)
    {
        if (const std::string problem = Problem(std::filesystem::path(assetsFolder) / file); !problem.empty())
        {
            return "Game assets: " + std::string(file) + ": " + problem;
        }
    }
    return {};
}

} // namespace ProjectTarn
