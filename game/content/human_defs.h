#pragma once

#include "game/content/def_parts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

/// A wandering human: its picture, the radius through which it is grabbed and its running.
struct HumanDef
{
    std::string name;
    EmojiDef art;
    float pickRadius = 0.0f;
    float runSpeed = 0.0f;
    float runDelay = 0.0f;
    float runTime = 0.0f;
};

/// A gold pick-up: its picture, the gold it is worth and the sounds of its arrival.
struct GoldDef
{
    std::string name;
    EmojiDef art;
    int32_t goldCount = 0;
    std::vector<std::string> goldAudio;
};

/// The humans and gold pick-ups of assets/humans.json.
struct HumansDef
{
    /// The keys of the four gold pick-ups in the file, in the order of `gold`.
    static constexpr std::array<std::string_view, 4> GOLD_KEYS{"gold1Prefab", "gold2Prefab", "gold5Prefab",
                                                               "gold10Prefab"};

    std::vector<HumanDef> humans;
    std::array<GoldDef, 4> gold;
};

/// Reads assets/humans.json (humans laid over their "defaults", gold pick-ups over theirs); the
/// humans' names join `names.humans`.
HumansDef ParseHumans(const AssetValue& document, TemplateNames& names);

} // namespace Content
