#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_frame_steps.h"
#include "engine/ui/ui_layout.h"
#include "game/app/scene_dump.h"
#include "game/app/script_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

/// A row of three buttons of one name and a toggle, on the headless engine with pointer routing.
class ScriptTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Input::Reset();
        Engine::EventSystem::Reset();
        _platform = std::make_unique<Engine::HeadlessPlatform>();
        Engine::UiFrameSteps::Install();
        Engine::Screen::SetSize(540, 960);
        Engine::SceneObject& canvas = Engine::UiBuilder::CreateCanvas("Canvas");
        Engine::SceneObject& row = Engine::UiBuilder::CreateNode(
            "Row", canvas, Engine::RectDef::At({0.5f, 0.5f}, {}, {900.0f, 200.0f}));
        for (int i = 0; i < 3; ++i)
        {
            Engine::Button& card = Engine::UiBuilder::CreateButton(
                "Card", row, Engine::RectDef::At({0.0f, 0.5f}, {150.0f + 300.0f * i, 0.0f}, {250.0f, 180.0f}),
                "", Engine::Color::White());
            card.onClick.AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
        }
        Engine::SceneObject& box = Engine::UiBuilder::CreateNode(
            "Sound", canvas, Engine::RectDef::At({0.5f, 0.2f}, {}, {120.0f, 120.0f}));
        Engine::UiBuilder::AddImage(box, "");
        Engine::SceneObject& tick = Engine::UiBuilder::CreateNode("Tick", box, Engine::RectDef::Fill(10.0f));
        toggle = &box.AddComponent<Engine::Toggle>();
        toggle->SetCheckGraphic(&Engine::UiBuilder::AddImage(tick, ""));
        toggle->SetIsOnWithoutNotify(true);
        Engine::RunUiLayout();
    }
    void TearDown() override
    {
        _platform.reset();
        Engine::Input::Reset();
        Engine::EventSystem::Reset();
    }

    /// Plays `text` to its end; returns the runner's error ("" when it finished).
    std::string Play(const std::string& text)
    {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(ParseScript(text, commands, error)) << error;
        ScriptRunner runner(std::move(commands), {});
        for (int frame = 0; frame < 100; ++frame)
        {
            const ScriptRunner::State state = runner.BeforeFrame();
            if (state == ScriptRunner::State::Failed)
            {
                return runner.Error();
            }
            if (state != ScriptRunner::State::Running)
            {
                return {};
            }
            _platform->RunFrames(1);
        }
        ADD_FAILURE() << "the script did not end";
        return {};
    }

    /// The dumped object at `path`.
    static nlohmann::json Dumped(const std::string& path)
    {
        const nlohmann::json dump = nlohmann::json::parse(DumpScene());
        for (const auto& object : dump["objects"])
        {
            if (object["path"] == path)
            {
                return object;
            }
        }
        ADD_FAILURE() << "no " << path << " in the dump";
        return {};
    }

    std::vector<int> clicks{0, 0, 0};
    Engine::Toggle* toggle = nullptr;

    std::unique_ptr<Engine::HeadlessPlatform> _platform;
};

TEST_F(ScriptTargetTest, ANumberPicksOneOfSeveralObjectsOfTheSamePath)
{
    EXPECT_EQ(
        Play("tap Canvas/Row/Card#2\ntap Canvas/Row/Card#2\ntap Canvas/Row/Card#3\ntap Canvas/Row/Card\n"),
        "");

    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 1})) << "no number is the first";
    EXPECT_EQ(Play("tap Canvas/Row/Card#4\n"),
              "script line 1 (tap Canvas/Row/Card#4): there is no object Canvas/Row/Card#4");
    EXPECT_EQ(Play("tap Canvas/Row/Card#0\n"),
              "script line 1 (tap Canvas/Row/Card#0): there is no object Canvas/Row/Card#0");
}

TEST_F(ScriptTargetTest, AStarStepPicksTheNthChildWhateverItsName)
{
    // Cards named after what they offer, as the win panel's technologies are.
    FindByPath("Canvas/Row")->Children()[1]->SetName("Frenzy");

    EXPECT_EQ(Play("tap Canvas/Row/*#2\ntap Canvas/Row/*#3\ntap Canvas/Row/*\n"), "");

    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Play("tap Canvas/Row/*#4\n"),
              "script line 1 (tap Canvas/Row/*#4): there is no object Canvas/Row/*#4");
}

TEST_F(ScriptTargetTest, EveryPathTheDumpWritesFindsItsObjectAgain)
{
    Engine::SceneObject& twin = Engine::SceneObject::Create("Canvas");
    const std::vector<Engine::SceneObject*>& cards = FindByPath("Canvas/Row")->Children();

    EXPECT_EQ(PathOf(*cards[0]), "Canvas#1/Row/Card#1");
    EXPECT_EQ(PathOf(*cards[2]), "Canvas#1/Row/Card#3");
    EXPECT_EQ(PathOf(twin), "Canvas#2");
    EXPECT_EQ(PathOf(*FindByPath("Canvas/Sound/Tick")), "Canvas#1/Sound/Tick")
        << "a unique name has no number";
    const nlohmann::json dump = nlohmann::json::parse(DumpScene());
    for (const auto& object : dump["objects"])
    {
        const std::string path = object["path"];
        const Engine::SceneObject* found = FindByPath(path);
        ASSERT_NE(found, nullptr) << path;
        EXPECT_EQ(PathOf(*found), path);
    }
}

TEST_F(ScriptTargetTest, TheDumpTellsWhetherAnObjectIsDrawn)
{
    EXPECT_TRUE(Dumped("Canvas/Sound/Tick")["drawn"]);

    toggle->SetIsOn(false);
    const nlohmann::json hidden = Dumped("Canvas/Sound/Tick");
    EXPECT_TRUE(hidden["activeInHierarchy"]) << "the object stays active";
    EXPECT_FALSE(hidden["drawn"]) << "but its check mark is not drawn";

    FindByPath("Canvas/Row")->AddComponent<Engine::CanvasGroup>().SetAlpha(0.0f);
    EXPECT_FALSE(Dumped("Canvas/Row/Card#1")["drawn"]) << "a transparent group shows nothing";
    EXPECT_FALSE(Dumped("Canvas/Row")["drawn"]);
    FindByPath("Canvas/Sound")->SetActive(false);
    EXPECT_FALSE(Dumped("Canvas/Sound")["drawn"]);
    EXPECT_TRUE(Dumped("Canvas")["drawn"]);
}

TEST_F(ScriptTargetTest, ATapThatEndsTheGameIsDoneAndOnlyTheLinesAfterItAreLeft)
{
    for (const auto& [script, left] :
         {std::pair{"tap Canvas/Row/Card#1\n", 0}, std::pair{"tap Canvas/Row/Card#1\nwait 1\n", 2}})
    {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ParseScript(script, commands, error)) << error;
        ScriptRunner runner(std::move(commands), {});
        clicks = {0, 0, 0};
        // The game ends in the frame that takes the click, as a control that quits does.
        for (int frame = 0; frame < 10 && clicks[0] == 0; ++frame)
        {
            ASSERT_EQ(runner.BeforeFrame(), ScriptRunner::State::Running);
            _platform->RunFrames(1);
        }
        ASSERT_EQ(clicks[0], 1);
        const ScriptCommand* pending = runner.Pending();
        EXPECT_EQ(pending != nullptr ? pending->line : 0, left) << script;
    }
}

} // namespace
} // namespace ProjectTarn
