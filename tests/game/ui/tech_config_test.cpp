#include "engine/core/scene.h"
#include "engine/localization/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_layout.h"
#include "game/ui/label_fit.h"
#include "game/ui/tech_btn_config.h"
#include "game/ui/tech_config.h"
#include "tests/game/ui/stage_screens_fixture.h"

namespace GameTests
{
namespace
{

class TechConfigTest : public StageScreensFixture
{
};

TEST_F(TechConfigTest, EveryTechnologysCardShowsItsNameAndDescriptionInsideItsBoxInBothLanguages)
{
    StartScreens();
    ASSERT_FALSE(Rogue().allTechList.empty());
    for (const Engine::Language& language : Engine::Localization::Languages())
    {
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(language.code));
        for (const Engine::Ref<Engine::SceneObject>& tech : Rogue().allTechList)
        {
            Engine::SceneObject& card = Engine::SceneObject::Instantiate(*tech, &At("UI/SafeArea/Main"));
            card.SetName(tech->Name());
            auto* config = card.GetComponent<UI::TechConfig>();
            ASSERT_NE(config->techBtnConfig.Get(), nullptr) << tech->Name() << " has its card";
            config->RefreshTech();
            Engine::RunUiLayout();

            EXPECT_FALSE(config->techBtnConfig->techName->Text().empty())
                << tech->Name() << " in " << language.name;
            EXPECT_FALSE(config->techBtnConfig->techDesc->Text().empty())
                << tech->Name() << " in " << language.name;
            EXPECT_EQ(config->techBtnConfig->techIcon->GetSprite(), config->techIcon);
            EXPECT_NE(config->techIcon, nullptr) << tech->Name() << " has a picture";
            for (const Engine::Label* label : UI::FindOverflowingLabels(card))
            {
                ADD_FAILURE() << tech->Name() << ": \"" << label->Text() << "\" overflows in "
                              << language.name;
            }
            Engine::DestroyImmediate(&card);
        }
    }
}

TEST_F(TechConfigTest, ACardRedrawnAgainStillGivesItsTechnologyOncePerTap)
{
    SeedRun(3, 0, {});
    StartScreens();
    TapPath(CONTINUE_BUTTON);
    Battle().CheckWin();
    platform->RunFrames(1);
    Engine::SceneObject& card = At(std::string(TECH_CARDS) + "/*#1");
    card.GetComponent<UI::TechConfig>()->RefreshTech();

    TapPath(std::string(TECH_CARDS) + "/*#1");

    EXPECT_EQ(Rogue().techListStr, std::vector<std::string>{card.Name()});
}

} // namespace
} // namespace GameTests
