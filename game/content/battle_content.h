#pragma once

namespace Content
{

struct GameContent;
struct RoundDriverDef;

/// Hands the battle's set-up to the managers once they exist: the budgets per round, the gold
/// pick-ups, the levels, the permanent upgrades, the technologies and the minion card. The templates
/// must be built first.
void SetUpBattle(const GameContent& content);

/// Adds the round driver that keeps the battle's time in a scene without the battle screens.
void AddRoundDriver(const RoundDriverDef& def);

} // namespace Content
