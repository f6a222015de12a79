#include "game/ui/ui_button_panel.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/label.h"
#include "game/core/common/palette.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "game/ui/ui_shop_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_upgrade_panel.h"

namespace UI
{
namespace NavigationParts
{

/// How much larger the selected tab's title is drawn.
constexpr float SELECTED_TITLE_SCALE = 1.1f;

/// Shows or hides one main screen, when it is in the scene.
template <class Screen> void ShowScreen(bool shown)
{
    if (Screen* screen = Screen::Instance())
    {
        shown ? screen->Show() : screen->Hide();
    }
}

/// The screen of each tab: entry i − 1 belongs to tab i.
constexpr void (*TAB_SCREENS[UIButtonPanel::TAB_COUNT])(bool) = {
    &ShowScreen<UIShopPanel>,    &ShowScreen<UIMinionPanel>, &ShowScreen<UIStagePanel>,
    &ShowScreen<UIUpgradePanel>, &ShowScreen<UIGachaPanel>,
};

} // namespace NavigationParts

void UIButtonPanel::Start()
{
    SwitchPanel(STAGE_TAB);
}

void UIButtonPanel::SwitchPanel(int32_t idx)
{
    if (idx < 1 || idx > TAB_COUNT)
    {
        return;
    }
    const Core::Palette& palette = Core::Palette::Current();
    for (size_t i = 0; i < btnTitleTextList.size(); ++i)
    {
        if (Engine::Label* title = btnTitleTextList[i].Get())
        {
            const bool selected = static_cast<int32_t>(i) == idx - 1;
            title->SetColor(selected ? palette.screenHighlight : palette.screenWhite);
            title->GetSceneObject().GetTransform().SetLocalScale(
                selected ? NavigationParts::SELECTED_TITLE_SCALE : 1.0f);
        }
    }
    for (auto* showScreen : NavigationParts::TAB_SCREENS)
    {
        showScreen(false);
    }
    NavigationParts::TAB_SCREENS[idx - 1](true);
    _currentTab = idx;
}

void UIButtonPanel::RefreshCurrentPanel()
{
    if (mask && mask->ActiveSelf())
    {
        return;
    }
    SwitchPanel(_currentTab);
}

} // namespace UI
