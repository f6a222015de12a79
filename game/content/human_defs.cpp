#include "game/content/human_defs.h"

#include "game/content/asset_reader.h"

namespace Content
{

HumansDef ParseHumans(const AssetValue& document, TemplateNames& names)
{
    HumansDef humans;
    const AssetValue people = document["humans"];
    const AssetValue humanDefaults = people["defaults"];
    for (const AssetValue& item : people["list"].Items())
    {
        const AssetValue entry = item.Over(humanDefaults);
        humans.humans.push_back({
            .name = ReadNewName(entry, names.humans),
            .art = ReadEmoji(entry),
            .pickRadius = entry["pickRadius"].Float(),
            .runSpeed = entry["runSpeed"].Float(),
            .runDelay = entry["runDelay"].Float(),
            .runTime = entry["runTime"].Float(),
        });
    }
    const AssetValue gold = document["gold"];
    const AssetValue goldDefaults = gold["defaults"];
    std::set<std::string> goldNames;
    for (size_t i = 0; i < HumansDef::GOLD_KEYS.size(); ++i)
    {
        const AssetValue entry = gold[HumansDef::GOLD_KEYS[i]].Over(goldDefaults);
        humans.gold[i] = {
            .name = ReadNewName(entry, goldNames),
            .art = ReadEmoji(entry),
            .goldCount = entry["goldCount"].Int(),
            .goldAudio = entry["goldAudio"].List(&AssetValue::String),
        };
    }
    return humans;
}

} // namespace Content
