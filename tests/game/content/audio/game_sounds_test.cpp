#include "game/content/audio/game_sounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace GameTests
{
namespace
{

TEST(GameSoundsTest, EverySoundIsShortOrLoopsWithoutClipping)
{
    for (const Engine::SynthesisedSound& sound : Content::GameSounds())
    {
        const Engine::AudioClip clip(std::string(sound.name), sound.generate);
        const auto& samples = clip.Samples();
        ASSERT_FALSE(samples.empty()) << sound.name;
        int peak = 0;
        for (int16_t s : samples)
        {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 3000) << sound.name << " is nearly silent";
        EXPECT_LE(peak, 32000) << sound.name;
        if (sound.name.ends_with("_loop"))
        {
            EXPECT_GT(clip.Length(), 10.0f) << sound.name;
        }
        else
        {
            EXPECT_LT(clip.Length(), 2.5f) << sound.name;
        }
    }
}

/// Every clip name under a key ending in "Audio" or "Bgm", alone or in a list.
void CollectClipNames(const nlohmann::json& value, std::set<std::string>& names)
{
    if (value.is_object())
    {
        for (const auto& [key, item] : value.items())
        {
            const bool clipKey = key.ends_with("Audio") || key.ends_with("Bgm");
            if (clipKey && item.is_string())
            {
                names.insert(item.get<std::string>());
            }
            else if (clipKey && item.is_array())
            {
                for (const auto& name : item)
                {
                    names.insert(name.get<std::string>());
                }
            }
            else
            {
                CollectClipNames(item, names);
            }
        }
    }
    else if (value.is_array())
    {
        for (const auto& item : value)
        {
            CollectClipNames(item, names);
        }
    }
}

TEST(GameSoundsTest, EveryClipTheAssetsNameIsOneOfTheGameSounds)
{
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TARN_SOURCE_DIR) + "/assets"))
    {
        if (entry.path().extension() == ".json")
        {
            std::ifstream in(entry.path());
            CollectClipNames(nlohmann::json::parse(in), named);
        }
    }
    std::set<std::string> made;
    for (const Engine::SynthesisedSound& sound : Content::GameSounds())
    {
        made.insert(std::string(sound.name));
    }

    ASSERT_FALSE(named.empty());
    for (const std::string& name : named)
    {
        EXPECT_TRUE(made.contains(name)) << "the assets name the clip \"" << name << "\"";
    }
}

} // namespace
} // namespace GameTests
