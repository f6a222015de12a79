#include "engine/ads/ad_sdk.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/prefs/save_store.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/common_reward.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_menu_panel.h"
#include "tests/game/ui/screens_fixture.h"
#include "tests/game/ui/term_texts.h"

#include <filesystem>
#include <set>
#include <string>

namespace GameTests
{
namespace MenuTests
{

constexpr const char* MENU = "UI/SafeArea/Menu/MenuPanel/";
constexpr const char* WINDOW = "UI/SafeArea/Menu/MenuPanel/Root/Window/";
constexpr const char* SETTINGS = "UI/SafeArea/Menu/MenuPanel/Root/Window/Settings/";

class UIMenuPanelTest : public ScreensFixture
{
protected:
    void TearDown() override
    {
        Engine::AdSdk::Reset();
        Engine::Localization::SetCurrentLanguage("en");
        Engine::Time::SetTimeScale(1.0f);
    }

    static UI::UIMenuPanel& Menu() { return *UI::UIMenuPanel::Instance(); }
    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static std::string Text(const std::string& path)
    {
        return At(path).GetComponent<Engine::Label>()->Text();
    }
    static bool Open(const std::string& path) { return At(path).ActiveInHierarchy(); }

    void OpenMenu()
    {
        Tap(At("UI/SafeArea/TopBar/TopPanel/Root/MenuBtn"));
        ASSERT_TRUE(Open(std::string(MENU) + "Root"));
    }
    void PressEscape()
    {
        Engine::Input::PushKey(Engine::KeyCode::Escape, true);
        platform->RunFrames(1);
        Engine::Input::PushKey(Engine::KeyCode::Escape, false);
        platform->RunFrames(1);
    }
};

TEST_F(UIMenuPanelTest, TheMenuStopsTheGameWhileOpenAndShowsTheSettingsAsTheyStand)
{
    StartScreens();
    OpenMenu();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Text(std::string(SETTINGS) + "DamageRow/DamageBtn/Text"), "ON");
    EXPECT_EQ(Text(std::string(SETTINGS) + "MuteRow/MuteBtn/Text"), "OFF");
    EXPECT_TRUE(Open(std::string(SETTINGS) + "LanguageRow/EnglishBtn/Mark"));
    EXPECT_FALSE(Open(std::string(SETTINGS) + "LanguageRow/ChineseBtn/Mark"));

    Tap(At(std::string(WINDOW) + "ResumeBtn"));
    EXPECT_FALSE(Open(std::string(MENU) + "Root"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    Engine::Time::SetTimeScale(0.0f);
    Menu().Hide();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "closing a closed menu leaves the time as it is";
}

TEST_F(UIMenuPanelTest, AfterARestartWithTheSoundOffTheGameIsSilentAndTheMenuShowsMuteOn)
{
    SeedSave([](Engine::SaveStore& store) { store.SetBool("mute", true); });
    StartScreens();
    const Core::AudioManager& audio = *Core::AudioManager::Instance();
    EXPECT_TRUE(audio.bgmAudioSource->Mute());
    EXPECT_TRUE(audio.sfxAudioSource->Mute());
    OpenMenu();
    EXPECT_EQ(Text(std::string(SETTINGS) + "MuteRow/MuteBtn/Text"), "ON");
}

TEST_F(UIMenuPanelTest, EachToggleFlipsItsSettingAndTextAndTwiceGoesBack)
{
    StartScreens();
    OpenMenu();
    struct Toggle
    {
        const char* button;
        bool Core::GameManager::*setting;
    };
    for (const Toggle& toggle : {Toggle{"DamageRow/DamageBtn", &Core::GameManager::damageShow},
                                 Toggle{"MuteRow/MuteBtn", &Core::GameManager::mute}})
    {
        SCOPED_TRACE(toggle.button);
        const std::string button = std::string(SETTINGS) + toggle.button;
        const bool first = Game().*toggle.setting;
        const std::string firstText = Text(button + "/Text");
        Tap(At(button));
        EXPECT_EQ(Game().*toggle.setting, !first);
        EXPECT_EQ(Text(button + "/Text"), first ? "OFF" : "ON");
        Tap(At(button));
        EXPECT_EQ(Game().*toggle.setting, first);
        EXPECT_EQ(Text(button + "/Text"), firstText);
    }
}

TEST_F(UIMenuPanelTest, MuteSilencesMusicAndEffectsAndReachesTheSaveWithTheNextSave)
{
    StartScreens();
    OpenMenu();
    Tap(At(std::string(SETTINGS) + "MuteRow/MuteBtn"));
    const Core::AudioManager& audio = *Core::AudioManager::Instance();
    EXPECT_TRUE(audio.bgmAudioSource->Mute());
    EXPECT_TRUE(audio.sfxAudioSource->Mute());
    Tap(At(std::string(SETTINGS) + "DamageRow/DamageBtn"));

    Game().SaveData();
    ASSERT_TRUE(Engine::SaveStore::Default().Commit());
    Engine::SaveStore saved(SavePath());
    EXPECT_TRUE(saved.GetBool("mute", false));
    EXPECT_FALSE(saved.GetBool("damageShow", true));
}

TEST_F(UIMenuPanelTest, SwitchingTheLanguageRetextsEveryLabelOnTheScreenAtOnce)
{
    StartScreens();
    OpenMenu();
    const auto texts = ShippedTermTexts();
    for (const auto& [button, code, other] :
         {std::tuple{"ChineseBtn", "zh-Hans", "en"}, std::tuple{"EnglishBtn", "en", "zh-Hans"}})
    {
        SCOPED_TRACE(code);
        Tap(At(std::string(SETTINGS) + "LanguageRow/" + button));
        ASSERT_EQ(Engine::Localization::CurrentLanguage(),
                  code == std::string("en") ? "English" : "Chinese (Simplified)");
        EXPECT_TRUE(Open(std::string(SETTINGS) + "LanguageRow/" + button + "/Mark"));
        EXPECT_EQ(Text(std::string(SETTINGS) + "DamageRow/DamageBtn/Text"), texts.at("UIMenuOn").at(code));

        // Texts of the other language that this one writes differently.
        std::set<std::string> foreign;
        for (const auto& [term, byLanguage] : texts)
        {
            if (byLanguage.at(other) != byLanguage.at(code))
            {
                foreign.insert(byLanguage.at(other));
            }
        }
        size_t bound = 0;
        for (const Engine::SceneObject* object : At("UI").Descendants(false))
        {
            const auto* label = object->GetComponent<Engine::Label>();
            if (label == nullptr || label->Text().empty())
            {
                continue;
            }
            const std::string where = ProjectTarn::PathOf(*object);
            if (const auto* localized = object->GetComponent<UI::LocalizedText>())
            {
                ++bound;
                EXPECT_EQ(label->Text(), texts.at(localized->term).at(code)) << where;
            }
            EXPECT_FALSE(foreign.contains(label->Text()))
                << where << " still shows \"" << label->Text() << '"';
        }
        EXPECT_GT(bound, 10u) << "the menu, the tabs and the screens below were looked at";
    }
}

TEST_F(UIMenuPanelTest, WipingTheSaveAsksFirstThenDeletesTheFileAndQuitsWithoutSaving)
{
    SeedSave([](Engine::SaveStore& store) { store.SetInt("currencyGold", 4321); });
    StartScreens();
    ASSERT_EQ(Game().currencyGold, 4321);
    OpenMenu();
    const std::string confirm = std::string(MENU) + "Root/ResetConfirm";

    Tap(At(std::string(WINDOW) + "WipeBtn"));
    ASSERT_TRUE(Open(confirm));
    Tap(At(confirm + "/Window/CancelBtn"));
    EXPECT_FALSE(Open(confirm));
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    Tap(At(std::string(WINDOW) + "WipeBtn"));
    Tap(At(confirm + "/Window/ConfirmBtn"));
    EXPECT_TRUE(platform->Host().IsShutDown()) << "the game quit, running its quit hooks";
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "and the quit wrote no save";
}

TEST_F(UIMenuPanelTest, NoSaveAskedForBetweenTheWipeAndTheQuitReachesTheFile)
{
    StartScreens();
    Game().SaveData();
    ASSERT_TRUE(Engine::SaveStore::Default().Commit());
    ASSERT_TRUE(std::filesystem::exists(SavePath()));

    Menu().ResetSave();
    EXPECT_TRUE(Game().isReset);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    Game().SaveData();
    platform->RunFrames(1);
    EXPECT_TRUE(platform->Host().IsShutDown());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(UIMenuPanelTest, EscapeClosesWhatIsOnTopOrOpensTheMenu)
{
    StartScreens();
    const std::string root = std::string(MENU) + "Root";
    const std::string confirm = root + "/ResetConfirm";
    const std::string cheats = std::string(MENU) + "CheatPanel";

    PressEscape();
    EXPECT_TRUE(Open(root)) << "nothing open: the menu opens";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Tap(At(std::string(WINDOW) + "WipeBtn"));
    PressEscape();
    EXPECT_FALSE(Open(confirm)) << "the question goes first";
    EXPECT_TRUE(Open(root));
    PressEscape();
    EXPECT_FALSE(Open(root));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    At(cheats).SetActive(true);
    PressEscape();
    EXPECT_FALSE(Open(cheats));
    EXPECT_FALSE(Open(root));

    UI::CommonReward::Instance().CallCommonReward({0, 150});
    platform->RunFrames(1);
    Engine::SceneObject& cover = At("UI/Popups/Stack/Cover");
    ASSERT_TRUE(cover.ActiveSelf());
    PressEscape();
    EXPECT_FALSE(cover.ActiveSelf()) << "the popup closed";
    EXPECT_FALSE(Open(root)) << "and the menu stayed closed";
}

TEST_F(UIMenuPanelTest, EscapeDoesNothingWhileARewardedVideoPlays)
{
    StartScreens();
    Engine::AdSdk::Configure(Engine::AdMode::Simulated, 5.0f);
    Engine::AdSdk::Initialize();
    platform->RunFrames(3);
    Engine::AdSdk::ShowRewardedVideo("Gacha");
    platform->RunFrames(2);
    ASSERT_TRUE(Engine::AdSdk::IsShowing());

    PressEscape();
    EXPECT_FALSE(Open(std::string(MENU) + "Root"));
}

} // namespace MenuTests
} // namespace GameTests
