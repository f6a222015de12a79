#include "game/core/game_manager.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"
#include "game/core/common/saturating.h"
#include "game/core/idle_income.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/tutorial/tutorial_system.h"
#include "game/ui/toast_manager.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_human_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "game/ui/ui_top_panel.h"
#include "game/ui/ui_upgrade_panel.h"

#include <algorithm>
#include <limits>

namespace Core
{

namespace
{

constexpr Engine::ShakeDef CAMERA_SHAKE{0.2f, 0.1f, 10, 90.0f, true};
constexpr std::string_view PLACEHOLDER = "{0}";

/// `text` with every "{0}" replaced by `value`.
std::string Replace(std::string text, const std::string& value)
{
    for (size_t at = text.find(PLACEHOLDER); at != std::string::npos;
         at = text.find(PLACEHOLDER, at + value.size()))
    {
        text.replace(at, PLACEHOLDER.size(), value);
    }
    return text;
}

void ShowToast(const std::string& text)
{
    if (UI::ToastManager* toasts = UI::ToastManager::Instance())
    {
        toasts->ShowToast(text);
    }
}

void RefreshTopPanel()
{
    if (UI::UITopPanel* top = UI::UITopPanel::Instance())
    {
        top->RefreshCurrency();
    }
}

void RefreshGoldButtons()
{
    if (UI::UIUpgradePanel* upgrade = UI::UIUpgradePanel::Instance())
    {
        upgrade->RefreshBtn();
    }
    if (UI::UIGachaPanel* gacha = UI::UIGachaPanel::Instance())
    {
        gacha->RefreshBtn();
    }
}

void RefreshTechIcons()
{
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->RefreshTech();
    }
}

} // namespace

void GameManager::Start()
{
    GetSceneObject().DontDestroyOnLoad();
    LoadData();
    LoadMinionConfig();
    RogueManager* rogue = RogueManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (rogue != nullptr)
    {
        rogue->LoadRogueConfig();
    }
    if (levels != nullptr)
    {
        levels->LoadLevelConfig();
    }
    RepairLevelProgress();
    currencyMaxHuman = initMaxHuman + prisonLevel * maxCountPerPrisonLevel;
    ChangeCurrencyHuman(0);
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetMute(mute);
    }
    if (levels != nullptr)
    {
        levels->LoadLevel(levels->currentLevel);
    }
    if (rogue != nullptr)
    {
        rogue->RefreshProp();
    }
    RefreshTechIcons();
    RefreshGoldButtons();
    if (UI::UIMinionPanel* minions = UI::UIMinionPanel::Instance())
    {
        minions->MakeCardList();
    }
    GrantMissedRewards();
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayBgm(BattleManager::InstanceOrDefault().menuBgm);
    }
    PayIdleIncomeAway();
    if (idleIncomeSeconds > 0.0f)
    {
        // Unscaled engine time: the income keeps coming while the battlefield stands still, and a
        // headless run pays it on its own fixed clock, the same in every replay.
        InvokeRepeating(
            idleIncomeSeconds, idleIncomeSeconds, [this] { IdleIncomeTick(); }, Engine::TimeMode::Unscaled);
    }
    TutorialSystem::Init();
    MessageCenter::Dispatch(MessageCenter::MESSAGE_GAME_ENTRY);
}

void GameManager::LoadMinionConfig()
{
    allCardList.clear();
    for (auto* minion :
         Engine::Resources::LoadAll<Engine::SceneObject>(std::string(MINION_CONFIG_FOLDER) + "/"))
    {
        allCardList.emplace_back(minion);
    }
}

void GameManager::GrantMissedRewards()
{
    bool granted = false;
    if (missedGoldCount > 0)
    {
        ChangeCurrencyGold(missedGoldCount);
        missedGoldCount = 0;
        granted = true;
    }
    if (!missedTechStr.empty())
    {
        RogueManager* rogue = RogueManager::Instance();
        if (rogue != nullptr)
        {
            rogue->techListStr.push_back(missedTechStr);
        }
        RefreshTechIcons();
        if (rogue != nullptr)
        {
            rogue->RefreshProp();
        }
        missedTechStr.clear();
        granted = true;
    }
    if (granted)
    {
        SaveData();
    }
}

void GameManager::ChangeCurrencyGold(int32_t count)
{
    currencyGold = SaturateToInt32(int64_t{currencyGold} + count);
    RefreshTopPanel();
    RefreshGoldButtons();
    if (UI::UIHumanPanel* prison = UI::UIHumanPanel::Instance())
    {
        prison->RefreshBtn();
    }
}

void GameManager::ChangeCurrencyHuman(int32_t count)
{
    currencyHuman = SaturateToInt32(int64_t{currencyHuman} + count);
    RefreshTopPanel();
    if (UI::UIHumanPanel* prison = UI::UIHumanPanel::Instance())
    {
        prison->RefreshHuman();
        prison->RefreshText();
        prison->RefreshBtn();
    }
}

int32_t GameManager::IdleGold(int64_t intervals) const
{
    const double gold =
        static_cast<double>(currencyHuman) * idleGoldPerHuman * static_cast<double>(intervals);
    return static_cast<int32_t>(std::clamp(gold, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void GameManager::IncreaseGoldPerMinute()
{
    if (currencyHuman <= 0)
    {
        return;
    }
    const int32_t gold = IdleGold(1);
    idleGoldPaid += gold;
    ChangeCurrencyGold(gold);
    ShowToast(Replace(Engine::Localization::GetTranslation("ToastTextGetGoldPerMin"), std::to_string(gold)));
}

void GameManager::IdleIncomeTick()
{
    idleIncomePaidUntil = IdleIncomeAfterPayment(idleIncomePaidUntil, Runtime::DateTimeOffset::UtcNow(),
                                                 Runtime::TimeSpan::FromSeconds(idleIncomeSeconds));
    IncreaseGoldPerMinute();
}

void GameManager::PayIdleIncomeAway()
{
    const IdleIncomeDue due = IdleIncomeAway(idleIncomePaidUntil, Runtime::DateTimeOffset::UtcNow(),
                                             Runtime::TimeSpan::FromSeconds(idleIncomeSeconds),
                                             Runtime::TimeSpan::FromSeconds(idleIncomeMaxAwaySeconds));
    // Time passes in an empty prison too: it is accounted for even when nothing is paid.
    idleIncomePaidUntil = due.paidUntil;
    if (due.intervals <= 0 || currencyHuman <= 0)
    {
        return;
    }
    const int32_t gold = IdleGold(due.intervals);
    idleGoldPaid += gold;
    ChangeCurrencyGold(gold);
    ShowToast(
        Replace(Engine::Localization::GetTranslation("ToastTextGetGoldWhileAway"), std::to_string(gold)));
}

void GameManager::ReportSaveFailure()
{
    ShowToast(Engine::Localization::GetTranslation("ToastTextSaveFailed"));
}

void GameManager::CameraShake()
{
    if (mainCamera)
    {
        Engine::Tweens::ShakePosition(mainCamera->GetSceneObject(), CAMERA_SHAKE);
    }
}

void GameManager::OnApplicationQuit()
{
    if (!isReset)
    {
        SaveData();
    }
}

} // namespace Core
