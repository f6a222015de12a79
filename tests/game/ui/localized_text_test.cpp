#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "game/ui/localized_text.h"
#include "game/ui/number_text.h"
#include "tests/game/game_fixture.h"

namespace GameTests
{
namespace
{

/// Labels on the headless engine with the game's term table.
class LabelTextTest : public GameFixture
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{0.1, 1});
        ASSERT_TRUE(Engine::Localization::LoadTable(AssetsFolder() + "/localization/terms.json"));
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("en"));
        label = &Engine::SceneObject::Create("Label").AddComponent<Engine::Label>();
    }
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    Engine::Label* label = nullptr;
};

TEST_F(LabelTextTest, ALabelBoundToATermFollowsTheLanguageWhileItIsShown)
{
    auto& text = label->GetSceneObject().AddComponent<UI::LocalizedText>();
    text.term = "UIRewardTitle";
    text.Refresh();
    EXPECT_EQ(label->Text(), "Rewards");

    Engine::Localization::SetCurrentLanguage("zh-Hans");
    EXPECT_EQ(label->Text(), "奖励");

    label->GetSceneObject().SetActive(false);
    Engine::Localization::SetCurrentLanguage("en");
    EXPECT_EQ(label->Text(), "奖励") << "hidden, it does not listen";
    label->GetSceneObject().SetActive(true);
    EXPECT_EQ(label->Text(), "Rewards") << "shown again, it reads the term again";
}

TEST_F(LabelTextTest, ANumberCountsUpToItsValueAlsoWhileTheGameStandsStill)
{
    auto& number = label->GetSceneObject().AddComponent<UI::NumberText>();
    number.countSeconds = 1.0f;
    number.format = "+{0}";
    number.SetValue(100);
    EXPECT_EQ(label->Text(), "+100");

    Engine::Time::SetTimeScale(0.0f);
    number.CountTo(99900100);
    platform->RunFor(0.5);
    const std::string halfway = label->Text();
    EXPECT_NE(halfway, "+100");
    EXPECT_NE(halfway, "+99900100");
    platform->RunFor(0.6);
    EXPECT_EQ(label->Text(), "+99900100") << "exactly the value, though a float would round it";
    EXPECT_EQ(number.Value(), 99900100);

    number.CountTo(5);
    number.SetValue(7);
    platform->RunFor(1.2);
    EXPECT_EQ(label->Text(), "+7") << "setting a value ends the count";
}

} // namespace
} // namespace GameTests
