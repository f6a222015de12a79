#include "game/content/game_defs.h"

#include "game/content/asset_reader.h"
#include "game/content/def_parts.h"

namespace Content
{

namespace
{

GameManagerDef ParseGameManager(const AssetValue& value, const TemplateNames& names)
{
    const AssetValue fresh = value["freshGame"];
    return {
        .freshGame =
            {
                .currencyGold = fresh["currencyGold"].Int(),
                .currencyHuman = fresh["currencyHuman"].Int(),
                .prisonLevel = fresh["prisonLevel"].Int(),
                .deckList = fresh["deckList"].References(names.playerMinions, "minion"),
                .unlockedCardList = fresh["unlockedCardList"].References(names.playerMinions, "minion"),
                .damageShow = fresh["damageShow"].Bool(),
                .mute = fresh["mute"].Bool(),
            },
        .initMaxHuman = value["initMaxHuman"].Int(),
        .maxCountPerPrisonLevel = value["maxCountPerPrisonLevel"].Int(),
        .gachaCost = value["gachaCost"].Int(),
        .goldPerHuman = value["goldPerHuman"].Int(),
        .idleGoldPerHuman = value["idleGoldPerHuman"].Int(),
        .minionUpgradeShardList = value["minionUpgradeShardList"].List(&AssetValue::Int),
        .starUpgradePropMinionAtk = value["starUpgradePropMinionAtk"].Float(),
        .starUpgradePropMinionMaxHp = value["starUpgradePropMinionMaxHp"].Float(),
        .idleIncomeSeconds = value["idleIncomeSeconds"].Float(),
        .idleIncomeMaxAwaySeconds = value["idleIncomeMaxAwaySeconds"].Float(),
        .bigMinionCost = value["bigMinionCost"].Int(),
    };
}

AreaDef ParseArea(const AssetValue& value)
{
    return {value["center"].Vector2(), value["size"].Vector2()};
}

} // namespace

GameDef ParseGame(const AssetValue& document, const TemplateNames& names)
{
    const AssetValue camera = document["camera"];
    const AssetValue audio = document["audio"];
    const AssetValue battlefield = document["battlefield"];
    return {
        .gameManager = ParseGameManager(document["gameManager"], names),
        .camera =
            {
                .targetWidth = camera["targetWidth"].Float(),
                .maxAspect = camera["maxAspect"].Float(),
                .dragSpeed = camera["dragSpeed"].Float(),
                .minX = camera["minX"].Float(),
                .maxX = camera["maxX"].Float(),
                .position = camera["position"].Vector2(),
            },
        .audio =
            {
                .musicVolume = audio["musicVolume"].Float(),
                .effectsVolume = audio["effectsVolume"].Float(),
                .menuBgm = audio["menuBgm"].String(),
                .battleBgm = audio["battleBgm"].String(),
                .clickBtnAudio = audio["clickBtnAudio"].String(),
            },
        .battlefield =
            {
                .ground = ParseArea(battlefield["ground"]),
                .spawnZone = ParseArea(battlefield["spawnZone"]),
                .playerObject = battlefield["playerObject"].Vector2(),
                .levelNode = battlefield["levelNode"].Vector2(),
            },
        .ads = {.testMode = document["ads"]["testMode"].Bool()},
    };
}

} // namespace Content
