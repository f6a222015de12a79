#include "game/ui/upgrade_entry.h"

#include "engine/ui/label.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_upgrade_panel.h"

#include <string>

namespace UI
{

void UpgradeEntry::RefreshEntry()
{
    if (nameText)
    {
        nameText->SetText(Translate(UIUpgradePanel::NameTerm(upgradeIdx)));
    }
    if (levelText)
    {
        levelText->SetText(
            UIUpgradePanel::LevelText(Core::UpgradeManager::InstanceOrDefault().Level(upgradeIdx)));
    }
}

void UpgradeEntry::ShowUpgradeInfo()
{
    if (UIUpgradePanel* panel = UIUpgradePanel::Instance())
    {
        panel->ShowUpgradeInfo(upgradeIdx);
    }
}

} // namespace UI
