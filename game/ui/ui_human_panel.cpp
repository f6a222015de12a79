#include "game/ui/ui_human_panel.h"

#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/common/palette.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/ui/number_text.h"
#include "game/ui/price_rule.h"
#include "game/ui/screen_text.h"
#include "game/ui/toast_manager.h"
#include "game/ui/ui_minion_panel.h"
#include "game/ui/ui_top_panel.h"
#include "runtime/random.h"

#include <algorithm>
#include <string>

namespace UI
{

namespace PrisonDetail
{

void Toast(const std::string& text)
{
    if (ToastManager* toasts = ToastManager::Instance())
    {
        toasts->ShowToast(text);
    }
}

void SetText(Engine::Label* label, const std::string& text)
{
    if (label != nullptr)
    {
        label->SetText(text);
    }
}

/// Shows the first `count` figures of a row and hides the others.
void ShowFigures(const std::vector<Engine::Ref<Engine::SceneObject>>& row, int32_t count)
{
    for (size_t i = 0; i < row.size(); ++i)
    {
        if (Engine::SceneObject* figure = row[i].Get())
        {
            figure->SetActive(static_cast<int64_t>(i) < count);
        }
    }
}

void SetInteractable(Engine::Button* button, bool interactable)
{
    if (button != nullptr)
    {
        button->SetInteractable(interactable);
    }
}

} // namespace PrisonDetail

void UIHumanPanel::Start()
{
    Engine::Localization::LanguageChanged().Add(this, &UIHumanPanel::RefreshText);
}

void UIHumanPanel::OnDestroy()
{
    Engine::Localization::LanguageChanged().Remove(this, &UIHumanPanel::RefreshText);
    Singleton<UIHumanPanel>::OnDestroy();
}

int32_t UIHumanPanel::PrisonUpgradeCost() const
{
    const int32_t level = Core::GameManager::InstanceOrDefault().prisonLevel;
    return Core::SaturateToInt32(int64_t{level} * prisonUpgradeCostPerLevel + prisonUpgradeBaseCost);
}

void UIHumanPanel::RefreshHuman()
{
    const int32_t humans = Core::GameManager::InstanceOrDefault().currencyHuman;
    PrisonDetail::ShowFigures(mineHuman, humans);
    PrisonDetail::ShowFigures(starHuman, humans);
}

void UIHumanPanel::RefreshText()
{
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    const bool full = game.currencyHuman >= game.currencyMaxHuman;
    if (Engine::Label* count = humanCountText.Get())
    {
        const Core::Palette& palette = Core::Palette::Current();
        count->SetText(CountText(game.currencyHuman, game.currencyMaxHuman));
        count->SetColor(full ? palette.screenRed : palette.screenMagenta);
    }
    if (Engine::SceneObject* notice = fullNotice.Get())
    {
        notice->SetActive(full);
    }
    const int64_t income = int64_t{game.currencyHuman} * game.idleGoldPerHuman;
    if (auto* number = idleIncomeText ? idleIncomeText->GetComponent<NumberText>() : nullptr)
    {
        number->CountTo(income);
    }
    else
    {
        PrisonDetail::SetText(idleIncomeText.Get(), std::to_string(income));
    }
    const auto awayMinutes = static_cast<int64_t>(game.idleIncomeMaxAwaySeconds / 60.0f);
    PrisonDetail::SetText(idleIncomeHintText.Get(),
                          FormatText(Translate("UIPrisonIncomeHint"),
                                     {std::to_string(game.idleGoldPerHuman), std::to_string(awayMinutes)}));
    ShowPrice(PrisonUpgradeCost(), prisonUpgradeGoldCountText.Get(), nullptr);
    PrisonDetail::SetText(
        prisonUpgradeCountText.Get(),
        FormatText(Translate("UIPrisonEnlargePlaces"), {std::to_string(game.maxCountPerPrisonLevel)}));
    PrisonDetail::SetText(gachaHumanCostText.Get(), std::to_string(gachaHumanCost));
    PrisonDetail::SetText(killHumanGoldText.Get(), FormatText("+{0}", {std::to_string(game.goldPerHuman)}));
}

void UIHumanPanel::RefreshBtn()
{
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    // The price's colour follows the gold as the button does, so a gold change redraws both.
    ShowPrice(PrisonUpgradeCost(), prisonUpgradeGoldCountText.Get(), btnUpgradePrison.Get());
    PrisonDetail::SetInteractable(btnGacha.Get(), game.currencyHuman >= gachaHumanCost);
    PrisonDetail::SetInteractable(btnKill.Get(), game.currencyHuman > 0);
}

void UIHumanPanel::UpgradePrison()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    game->ChangeCurrencyGold(-PrisonUpgradeCost());
    game->prisonLevel = Core::SaturateToInt32(int64_t{game->prisonLevel} + 1);
    game->currencyMaxHuman =
        Core::SaturateToInt32(int64_t{game->prisonLevel} * game->maxCountPerPrisonLevel + game->initMaxHuman);
    if (UITopPanel* top = UITopPanel::Instance())
    {
        top->RefreshCurrency();
    }
    RefreshText();
    RefreshBtn();
    PrisonDetail::Toast(Translate("ToastTextExpandSucceed"));
}

void UIHumanPanel::Gacha()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    std::vector<Engine::SceneObject*> locked;
    for (const auto& minion : game->allCardList)
    {
        const bool owned =
            std::any_of(game->unlockedCardList.begin(), game->unlockedCardList.end(),
                        [&minion](const auto& unlocked) { return unlocked.Get() == minion.Get(); });
        if (minion && !owned)
        {
            locked.push_back(minion.Get());
        }
    }
    if (locked.empty())
    {
        PrisonDetail::Toast(Translate("ToastTextAllUnlocked"));
        return;
    }
    Engine::SceneObject* drawn =
        locked[static_cast<size_t>(Runtime::GameRandom().Range(0, static_cast<int32_t>(locked.size())))];
    game->unlockedCardList.emplace_back(drawn);
    game->ChangeCurrencyHuman(-gachaHumanCost);
    PrisonDetail::Toast(
        FormatText(Translate("ToastTextSummonSucceed"), {Translate("UnitName" + TemplateName(*drawn))}));
    if (UIMinionPanel* minions = UIMinionPanel::Instance())
    {
        minions->MakeCardList();
    }
}

void UIHumanPanel::KillHuman()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    game->ChangeCurrencyGold(game->goldPerHuman);
    game->ChangeCurrencyHuman(-1);
    PrisonDetail::Toast(Translate("ToastTextSacrificeSucceed"));
}

} // namespace UI
