#include "game/content/game_content.h"

#include "game/content/asset_reader.h"

namespace Content
{

GameContent LoadGameContent(const std::string& assetsFolder)
{
    // In the order the templates are built, so that a name refers to a template read before it.
    TemplateNames names;
    GameContent content;
    content.effects = ParseEffects(LoadAsset(assetsFolder, "effects.json"), names);
    content.projectiles = ParseProjectiles(LoadAsset(assetsFolder, "projectiles.json"), names);
    content.minions = ParseMinions(LoadAsset(assetsFolder, "minions.json"), names);
    content.towers = ParseTowers(LoadAsset(assetsFolder, "towers.json"), names);
    content.humans = ParseHumans(LoadAsset(assetsFolder, "humans.json"), names);
    content.levels = ParseLevels(LoadAsset(assetsFolder, "levels.json"), names);
    content.techs = ParseTechs(LoadAsset(assetsFolder, "technologies.json"), names,
                               content.levels.levelManager.savePointLevelIdxList.size());
    content.upgrades = ParseUpgrades(LoadAsset(assetsFolder, "upgrades.json"));
    content.battle = ParseBattle(LoadAsset(assetsFolder, "battle.json"));
    content.game = ParseGame(LoadAsset(assetsFolder, "game.json"), names);
    return content;
}

} // namespace Content
