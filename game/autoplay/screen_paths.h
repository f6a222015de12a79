#pragma once

// The scene paths of the controls the bot uses, in the form the script driver reads.

namespace Autoplay::Paths
{

inline constexpr const char* STAGE = "UI/SafeArea/Main/Stage/Root";
inline constexpr const char* START = "UI/SafeArea/Main/Stage/Root/Actions/StartBtn";
inline constexpr const char* CONTINUE = "UI/SafeArea/Main/Stage/Root/Actions/ContinueBtn";
inline constexpr const char* EXTRA_BUDGET = "UI/SafeArea/Main/Stage/Root/Actions/ExtraCost";
inline constexpr const char* DAILY_REWARD = "UI/SafeArea/Main/Stage/Root/Actions/DailyRewardBtn";
inline constexpr const char* START_CONFIRM = "UI/SafeArea/Main/Stage/Root/StartConfirm/Confirm";

inline constexpr const char* BATTLE = "UI/SafeArea/Battle/BattlePanel/Root";
inline constexpr const char* CARDS = "UI/SafeArea/Battle/BattlePanel/Root/Cards";
/// Shown while the player may summon.
inline constexpr const char* DEPLOY_HINT = "UI/SafeArea/Battle/BattleTime/Root/Hint";
inline constexpr const char* UNIT_INFO_CLOSE = "UI/SafeArea/Battle/UnitInfo/Root/Panel/Close";

inline constexpr const char* WIN = "UI/SafeArea/Results/WinPanel/Root";
inline constexpr const char* TECHS = "UI/SafeArea/Results/WinPanel/Root/Content/TechPanel/Techs";
inline constexpr const char* TECH_REFRESH = "UI/SafeArea/Results/WinPanel/Root/Content/TechPanel/RefreshBtn";
inline constexpr const char* CLEAR_TRIPLE = "UI/SafeArea/Results/WinPanel/Root/Content/ClearPanel/TripleBtn";
inline constexpr const char* CLEAR_COLLECT =
    "UI/SafeArea/Results/WinPanel/Root/Content/ClearPanel/CollectBtn";
inline constexpr const char* LOSE = "UI/SafeArea/Results/LosePanel/Root";
inline constexpr const char* LOSE_TRIPLE = "UI/SafeArea/Results/LosePanel/Root/Content/Panel/TripleBtn";
inline constexpr const char* LOSE_COLLECT = "UI/SafeArea/Results/LosePanel/Root/Content/Panel/CollectBtn";

inline constexpr const char* TABS = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs";
inline constexpr const char* SHOP_TAB = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs/ShopTab";
inline constexpr const char* MINION_TAB = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs/MinionTab";
inline constexpr const char* STAGE_TAB = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs/StageTab";
inline constexpr const char* UPGRADE_TAB = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs/UpgradeTab";
inline constexpr const char* SUMMON_TAB = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs/SummonTab";

inline constexpr const char* UPGRADES = "UI/SafeArea/Main/Upgrades/Root";
inline constexpr const char* UPGRADE_BUY = "UI/SafeArea/Main/Upgrades/Root/Purchase/BuyBtn";
inline constexpr const char* UPGRADE_VIDEO = "UI/SafeArea/Main/Upgrades/Root/Purchase/VideoBtn";
inline constexpr const char* UPGRADE_INFO_CLOSE = "UI/Popups/Stack/UpgradeInfo/CloseBtn";

inline constexpr const char* SUMMONING = "UI/SafeArea/Main/Summoning/Root";
inline constexpr const char* GOLD_SUMMON = "UI/SafeArea/Main/Summoning/Root/GoldSummon";
inline constexpr const char* VIDEO_SUMMON = "UI/SafeArea/Main/Summoning/Root/VideoSummon";
inline constexpr const char* SUMMON_SKIP = "UI/SafeArea/Main/Summoning/Root/Result/Skip";
inline constexpr const char* SUMMON_CLOSE = "UI/SafeArea/Main/Summoning/Root/Result/Close";

inline constexpr const char* COLLECTION = "UI/SafeArea/Main/Collection/Root";
/// The cards of the deck and of the other owned minions; each card's "Battle" button adds or removes it.
inline constexpr const char* DECK_CARDS = "UI/SafeArea/Main/Collection/Root/Deck/Cards";
inline constexpr const char* LIST_CARDS = "UI/SafeArea/Main/Collection/Root/List/Cards";
// Popups open on the popup stack, whatever screen they belong to.
inline constexpr const char* CARD_POPUP_RAISE = "UI/Popups/Stack/CardUpgradePopup/Upgrade";
inline constexpr const char* CARD_POPUP_CLOSE = "UI/Popups/Stack/CardUpgradePopup/Close";

inline constexpr const char* PRISON = "UI/SafeArea/Main/Prison/Root";
inline constexpr const char* PRISON_ENLARGE = "UI/SafeArea/Main/Prison/Root/Panel/Actions/EnlargeBtn";
inline constexpr const char* PRISON_SUMMON = "UI/SafeArea/Main/Prison/Root/Panel/Actions/SummonBtn";
inline constexpr const char* PRISON_SACRIFICE = "UI/SafeArea/Main/Prison/Root/Panel/Actions/SacrificeBtn";

// The first game's tutorials: the one playing draws its hint. The technology hint needs nothing
// of its own: a technology is tapped as on any win.
/// The welcome, which the stage screen's start button ends.
inline constexpr const char* WELCOME_HINT = "UI/SafeArea/Tutorial/TutorialPanel/Root/GameEntry/Hint";
/// The destroy-target pause, which its own button ends.
inline constexpr const char* TARGET_HINT = "UI/SafeArea/Tutorial/TutorialPanel/Root/DestroyTarget/Hint";
inline constexpr const char* TARGET_GOT_IT =
    "UI/SafeArea/Tutorial/TutorialPanel/Root/DestroyTarget/Hint/Bubble/GotIt";
/// The summon pause, which a tapped card ends while time stands still.
inline constexpr const char* SUMMON_HINT = "UI/SafeArea/Tutorial/TutorialPanel/Root/MinionSummon/Hint";

/// The rewarded-video stand-in's overlay: the bot watches each video to its end.
inline constexpr const char* AD_OVERLAY = "AdOverlay/Panel";
inline constexpr const char* AD_PROGRESS = "AdOverlay/Panel/Progress";
inline constexpr const char* AD_CLOSE = "AdOverlay/Panel/CloseBtn";

} // namespace Autoplay::Paths
