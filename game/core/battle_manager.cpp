#include "game/core/battle_manager.h"

#include "game/screens/ui_battle_panel.h"

namespace Core
{

void BattleManager::ChangeCost(int32_t count)
{
    usedCost += count;
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->RefreshMp();
        battlePanel->RefreshAllCard();
    }
}

} // namespace Core
