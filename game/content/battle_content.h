#pragma once

namespace Content
{

struct GameContent;

/// Hands the battle's set-up to the managers once they exist: the budgets per round, the round driver
/// that keeps the battle's time without the battle screens, the gold pick-ups, the levels, the
/// permanent upgrades, the technologies and the minion card. The templates must be built first.
void SetUpBattle(const GameContent& content);

} // namespace Content
