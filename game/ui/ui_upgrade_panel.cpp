#include "game/ui/ui_upgrade_panel.h"

#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/online/ads_manager.h"
#include "game/ui/daily_ad_allowance.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/price_rule.h"
#include "game/ui/screen_text.h"
#include "game/ui/upgrade_effect.h"
#include "game/ui/upgrade_entry.h"

namespace UI
{

std::string UIUpgradePanel::NameTerm(int32_t upgradeIdx)
{
    return FormatText("UpgradeName{0}", {std::to_string(upgradeIdx)});
}

std::string UIUpgradePanel::LevelText(int32_t level)
{
    return FormatText("Lv.{0}", {std::to_string(level)});
}

void UIUpgradePanel::Start()
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->OnAdsFinish.Add(this, &UIUpgradePanel::AdsFinish);
    }
    Engine::Localization::LanguageChanged().Add(this, &UIUpgradePanel::RefreshTexts);
}

void UIUpgradePanel::OnDestroy()
{
    if (Core::AdsManager* ads = Core::AdsManager::Instance())
    {
        ads->OnAdsFinish.Remove(this, &UIUpgradePanel::AdsFinish);
    }
    Engine::Localization::LanguageChanged().Remove(this, &UIUpgradePanel::RefreshTexts);
    Singleton<UIUpgradePanel>::OnDestroy();
}

void UIUpgradePanel::Show()
{
    RefreshBtn();
    if (root)
    {
        root->SetActive(true);
    }
}

void UIUpgradePanel::Hide()
{
    if (root)
    {
        root->SetActive(false);
    }
}

void UIUpgradePanel::RefreshBtn()
{
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    const bool capped = upgrades.AllUpgradeIsMaxLevel();
    if (levelLimitPanel)
    {
        levelLimitPanel->SetActive(capped);
    }
    if (costBtn)
    {
        costBtn->GetSceneObject().SetActive(!capped);
    }
    ShowPrice(upgrades.upgradeCost, goldCostText.Get(), costBtn.Get());
    DailyAdAllowance(adUpgradeUsedCount, adUpgradeMaxCount, lastAdUpgradeDate)
        .RefreshButton(DailyAdAllowance::Today(), adUpgradeBtn.Get(), adUpgradeCountText.Get(), !capped);
    if (levelCapText)
    {
        levelCapText->SetText(
            FormatText(Translate("UIUpgradeLevelCap"), {std::to_string(upgrades.MaxLevel())}));
    }
}

void UIUpgradePanel::RefreshAllUpgradeEntry()
{
    for (const Engine::Ref<UpgradeEntry>& entry : upgradeList)
    {
        if (entry)
        {
            entry->RefreshEntry();
        }
    }
}

void UIUpgradePanel::RefreshTexts()
{
    RefreshBtn();
    RefreshAllUpgradeEntry();
    if (upgradeInfoPanel && upgradeInfoPanel->ActiveSelf())
    {
        FillUpgradeInfo(_infoIdx);
    }
}

void UIUpgradePanel::ShowUpgradeInfo(int32_t upgradeIdx)
{
    FillUpgradeInfo(upgradeIdx);
    if (!upgradeInfoPanel)
    {
        return;
    }
    if (PopupUIController* popups = PopupUIController::Instance())
    {
        popups->Open(*upgradeInfoPanel, true, false);
    }
    else
    {
        upgradeInfoPanel->SetActive(true);
    }
}

void UIUpgradePanel::FillUpgradeInfo(int32_t upgradeIdx)
{
    _infoIdx = upgradeIdx;
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    const int32_t level = upgrades.Level(upgradeIdx);
    if (upgradeInfoName)
    {
        upgradeInfoName->SetText(Translate(NameTerm(upgradeIdx)));
    }
    if (const auto effect = UpgradeEffectText(upgrades, upgradeIdx, level); effect && upgradeInfoDesc)
    {
        upgradeInfoDesc->SetText(
            FormatText(Translate(FormatText("UpgradeDesc{0}", {std::to_string(upgradeIdx)})), {*effect}));
    }
    if (upgradeInfoLevel)
    {
        upgradeInfoLevel->SetText(LevelText(level));
    }
    const bool known = upgradeIdx >= 1 && static_cast<size_t>(upgradeIdx) <= upgradeList.size();
    const UpgradeEntry* entry = known ? upgradeList[static_cast<size_t>(upgradeIdx - 1)].Get() : nullptr;
    if (entry != nullptr && entry->iconImage && upgradeInfoIcon)
    {
        upgradeInfoIcon->SetSprite(entry->iconImage->GetSprite());
    }
}

void UIUpgradePanel::HideUpgradeInfo()
{
    if (upgradeInfoPanel)
    {
        // Closing is deactivating: the popup layer follows by itself.
        upgradeInfoPanel->SetActive(false);
    }
}

void UIUpgradePanel::GetRandomUpgrade()
{
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(upgradeAudio);
    }
    if (Core::UpgradeManager* upgrades = Core::UpgradeManager::Instance())
    {
        upgrades->RandomUpgrade();
    }
    RefreshAllUpgradeEntry();
}

void UIUpgradePanel::Upgrade()
{
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->ChangeCurrencyGold(-Core::UpgradeManager::InstanceOrDefault().upgradeCost);
    }
    GetRandomUpgrade();
    RefreshBtn();
}

void UIUpgradePanel::ADUpgrade()
{
    if (auto* ads = Core::AdsManager::Instance())
    {
        ads->ShowRewardedVideo(Core::AdScene::Upgrade);
    }
}

void UIUpgradePanel::AdsFinish(Core::AdScene adScene)
{
    if (adScene != Core::AdScene::Upgrade)
    {
        return;
    }
    DailyAdAllowance(adUpgradeUsedCount, adUpgradeMaxCount, lastAdUpgradeDate)
        .CountVideo(DailyAdAllowance::Today());
    GetRandomUpgrade();
    RefreshBtn();
}

} // namespace UI
