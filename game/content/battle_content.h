#pragma once

#include <string>

namespace Content
{

/// The battle's templates and set-up from the assets folder, in the order the game scene needs them:
/// `BuildBattleTemplatesBeforeMinions` (projectiles and hit effects, which the minions' attacks use),
/// then, once the minion templates exist, `BuildBattleTemplates` (towers, humans, gold pick-ups, level
/// maps, the minion card), and, once the managers exist, `SetUpBattle` (the budgets per round, the
/// round driver that keeps the battle's time without the battle screens, the gold pick-ups, the
/// levels and the card).
void BuildBattleTemplatesBeforeMinions(const std::string& assetsFolder);
void BuildBattleTemplates(const std::string& assetsFolder);
void SetUpBattle(const std::string& assetsFolder);

} // namespace Content
