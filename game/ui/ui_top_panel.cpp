#include "game/ui/ui_top_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"
#include "game/online/tarn_corvex_host.h"
#include "game/ui/number_text.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_menu_panel.h"

#include <string>

namespace UI
{

void UITopPanel::Start()
{
    RefreshCurrency();
    Update();
}

void UITopPanel::Update()
{
    const bool cheats = ProjectTarn::Corvex::TarnCorvexHost::IsDevTestBuild();
    if (cheatBtn && cheatBtn->ActiveSelf() != cheats)
    {
        cheatBtn->SetActive(cheats);
    }
}

void UITopPanel::RefreshCurrency()
{
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    if (Engine::Label* gold = goldText.Get())
    {
        if (auto* counter = gold->GetComponent<NumberText>())
        {
            _goldShown ? counter->CountTo(game.currencyGold) : counter->SetValue(game.currencyGold);
        }
        else
        {
            gold->SetText(std::to_string(game.currencyGold));
        }
        _goldShown = true;
    }
    if (Engine::Label* humans = humanText.Get())
    {
        const Core::Palette& palette = Core::Palette::Current();
        humans->SetText(CountText(game.currencyHuman, game.currencyMaxHuman));
        humans->SetColor(game.currencyHuman < game.currencyMaxHuman ? palette.screenMagenta
                                                                    : palette.screenRed);
    }
}

void UITopPanel::OnMenuBtn()
{
    if (UIMenuPanel* menu = UIMenuPanel::Instance())
    {
        menu->Show();
    }
}

void UITopPanel::OnCheatMenuBtn()
{
    if (UIMenuPanel* menu = UIMenuPanel::Instance())
    {
        menu->ShowCheatPanel();
    }
}

} // namespace UI
