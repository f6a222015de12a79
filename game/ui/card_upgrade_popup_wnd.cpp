#include "game/ui/card_upgrade_popup_wnd.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/card_stars_ui.h"
#include "game/ui/minion_view.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_minion_panel.h"

#include <string>

namespace UpgradePopupParts
{

constexpr Engine::ShakeDef STARS_SHAKE{0.4f, 1.0f, 10, 90.0f, true, Engine::ShakeRandomness::Full};
/// The figure of a star above the highest.
constexpr std::string_view NO_NEXT_STAR = "???";

void ShowText(const Engine::Ref<Engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

} // namespace UpgradePopupParts

void CardUpgradePopupWnd::Refresh(Gameplay::GameplayMinion* config)
{
    minionConfig = config;
    if (config == nullptr)
    {
        return;
    }
    const Engine::SceneObject& minion = config->GetSceneObject();
    const std::string name = UI::TemplateName(minion);
    const UI::StarProgress progress = UI::StarProgressOf(name);
    if (minionIcon)
    {
        UI::ShowMinionPicture(*minionIcon, *config);
        minionIcon->GetSceneObject().GetTransform().SetLocalScale(iconScale);
    }
    UpgradePopupParts::ShowText(minionName, UI::MinionDisplayName(minion));
    UpgradePopupParts::ShowText(minionDesc, UI::Translate("UnitDesc" + name));
    const std::string noNext(UpgradePopupParts::NO_NEXT_STAR);
    UpgradePopupParts::ShowText(hpText, std::to_string(config->GetOriginHp(progress.stars)));
    UpgradePopupParts::ShowText(
        hpNextText, progress.hasNext ? std::to_string(config->GetOriginHp(progress.stars + 1)) : noNext);
    UpgradePopupParts::ShowText(atkText, std::to_string(config->GetOriginAtk(progress.stars)));
    UpgradePopupParts::ShowText(
        atkNextText, progress.hasNext ? std::to_string(config->GetOriginAtk(progress.stars + 1)) : noNext);
    UpgradePopupParts::ShowText(moveText, UI::GeneralNumberText(config->speed));
    UpgradePopupParts::ShowText(cdText, UI::GeneralNumberText(config->attackInterval) +
                                            UI::Translate("UILabelSeconds"));
    UpgradePopupParts::ShowText(rangeText, UI::Translate(config->rangeType == Gameplay::RangeType::Melee
                                                             ? "UILabelMeleeAttake"
                                                             : "UILabelRangeAttake"));
    UpgradePopupParts::ShowText(aoeText, UI::Translate(config->attackType == Gameplay::AttackType::Single
                                                           ? "UILabelSingleAttake"
                                                           : "UILabelAoeAttake"));
    if (cardStars)
    {
        cardStars->showStars(progress.stars);
    }
    UI::ShowStarProgress(progress, starProgress.Get(), starProgressText.Get());
    if (maxStarsHint)
    {
        maxStarsHint->SetActive(!progress.hasNext);
    }
    if (upgradeBtn)
    {
        upgradeBtn->GetSceneObject().SetActive(progress.hasNext);
        upgradeBtn->SetInteractable(progress.CanRaise());
        upgradeBtn->onClick.RemoveAllListeners();
        upgradeBtn->onClick.AddListener(this, &CardUpgradePopupWnd::MinionStarLevelUp);
    }
}

void CardUpgradePopupWnd::MinionStarLevelUp()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (!minionConfig || game == nullptr)
    {
        return;
    }
    const std::string name = UI::TemplateName(minionConfig->GetSceneObject());
    const UI::StarProgress progress = UI::StarProgressOf(name);
    // The button offers the star only then; a call from elsewhere must not read past the shard list.
    if (!progress.CanRaise())
    {
        return;
    }
    game->ShardDict[name] -= progress.need;
    game->MinionStarLevelDict[name] += 1;
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(upgradeAudio);
    }
    ShakeStars();
    Refresh(minionConfig.Get());
    if (UI::UIMinionPanel* panel = UI::UIMinionPanel::Instance())
    {
        panel->RefreshAllCardEntry();
    }
    game->SaveData();
}

void CardUpgradePopupWnd::ShakeStars()
{
    if (!cardStars)
    {
        return;
    }
    Engine::Ref<Engine::SceneObject> stars = &cardStars->GetSceneObject();
    _starsShake.Kill();
    stars->GetTransform().SetLocalScale(1.0f);
    _starsShake = Engine::Tweens::ShakeScale(*stars, UpgradePopupParts::STARS_SHAKE)
                      .SetTimeMode(Engine::TimeMode::Unscaled)
                      .OnComplete(
                          [stars]
                          {
                              if (stars)
                              {
                                  stars->GetTransform().SetLocalScale(1.0f);
                              }
                          });
}

void CardUpgradePopupWnd::Close()
{
    if (UI::PopupUIController* popups = UI::PopupUIController::Instance())
    {
        popups->Close(GetSceneObject());
    }
    else
    {
        GetSceneObject().SetActive(false);
    }
}
