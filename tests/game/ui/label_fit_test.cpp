#include "engine/core/resources.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_layout.h"
#include "game/ui/label_fit.h"
#include "tests/game/ui/screens_fixture.h"

namespace GameTests
{
namespace
{

class LabelFitTest : public ScreensFixture
{
protected:
    /// The scene path of a label, or its template's name and path for a template's label.
    static std::string Where(const Engine::Label& label)
    {
        return ProjectTarn::PathOf(label.GetSceneObject()) + " \"" + label.Text() + "\"";
    }
};

TEST_F(LabelFitTest, NoLabelOfAnyScreenOrTemplateOverflowsInEitherLanguage)
{
    StartScreens();
    std::vector<const Engine::SceneObject*> roots{&At("UI")};
    for (Engine::SceneObject* pattern : Engine::Resources::LoadAll<Engine::SceneObject>("Prefabs/UI/"))
    {
        roots.push_back(pattern);
    }
    ASSERT_GT(roots.size(), 3u) << "the screen templates are registered";
    ASSERT_EQ(Engine::Localization::Languages().size(), 2u);

    for (const Engine::Language& language : Engine::Localization::Languages())
    {
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(language.code));
        Engine::RunUiLayout();
        for (const Engine::SceneObject* root : roots)
        {
            for (const Engine::Label* label : UI::FindOverflowingLabels(*root))
            {
                ADD_FAILURE() << Where(*label) << " overflows its box in " << language.name;
            }
        }
    }
}

TEST_F(LabelFitTest, ATextTooLongForItsBoxIsFoundUnlessItMayShrinkIntoIt)
{
    StartScreens();
    Engine::SceneObject& box = Engine::UiBuilder::CreateNode(
        "Box", At("UI/SafeArea/Main"), Engine::RectDef::At({0.5f, 0.5f}, {}, {200.0f, 60.0f}));
    Engine::Label& label = Engine::UiBuilder::AddLabel(box, "A few words that need more room", 40.0f);
    Engine::RunUiLayout();

    EXPECT_EQ(UI::FindOverflowingLabels(box).size(), 1u) << "wrapped onto more lines than the box holds";
    label.Style().wrap = false;
    label.SetText("Start");
    label.Style().shrinkToFit = true;
    EXPECT_TRUE(UI::FindOverflowingLabels(box).empty());
    label.SetText("A word that is far too long even at half size");
    EXPECT_EQ(UI::FindOverflowingLabels(box).size(), 1u) << "shrinking stops at half the size";
}

} // namespace
} // namespace GameTests
