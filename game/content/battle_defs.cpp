#include "game/content/battle_defs.h"

#include "game/content/asset_reader.h"

namespace Content
{

BattleDef ParseBattle(const AssetValue& document)
{
    const AssetValue manager = document["battleManager"];
    const AssetValue driver = document["roundDriver"];
    const AssetValue card = document["minionCard"];
    return {
        .battleManager = {manager["maxCostPerRound"].List(&AssetValue::Int),
                          manager["defaultExtraMaxCost"].Int()},
        .roundDriver = {driver["bannerTime"].Float(), driver["deployTime"].Int(), driver["battleTime"].Int()},
        .minionCard =
            {
                .name = card["name"].String(),
                .size = card["size"].Vector2(),
                .sprite = card["sprite"].String(),
                .color = card["color"].Color(),
                .iconSize = card["iconSize"].Vector2(),
                .iconAnchor = card["iconAnchor"].Vector2(),
                .costBandHeight = card["costBandHeight"].Float(),
                .costBandColor = card["costBandColor"].Color(),
                .costIcon = card["costIcon"].String(),
                .repeatSize = card["repeatSize"].Vector2(),
                .costFontSize = card["costFontSize"].Float(),
                .repeatFontSize = card["repeatFontSize"].Float(),
                .repeatColor = card["repeatColor"].Color(),
                .emptyCostTime = card["emptyCostTime"].Float(),
                .showRepeatTip = card["showRepeatTip"].Int(),
                .costSaveDiscount = card["costSaveDiscount"].Int(),
                .spawnAudio = card["spawnAudio"].String(),
            },
    };
}

} // namespace Content
