#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/content/ui/ui_component_types.h"
#include "game/content/ui/ui_content.h"
#include "game/content/ui/ui_layer_builder.h"
#include "game/core/common/palette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace GameTests
{
namespace
{

namespace fs = std::filesystem;

/// A component with a field of each kind and a handler of each kind, as a screen would have.
class Tally final : public Engine::ComponentBase<Tally>
{
public:
    Engine::Ref<Engine::Label> caption;
    Engine::Ref<Engine::SceneObject> row;
    std::vector<Engine::Ref<Engine::Image>> dots;
    float speed = 0.0f;
    std::vector<int32_t> steps;
    Engine::Color tint;
    Engine::Ref<Engine::SceneObject> pattern;
    int clicks = 0;
    int32_t number = 0;
    std::string word;
    bool on = false;
    bool awake = false;

    void Click() { ++clicks; }
    void Number(int32_t value) { number = value; }
    void Word(const std::string& value) { word = value; }
    void Flip(bool value) { on = value; }
    void Awake() override { awake = true; }

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("caption", &Tally::caption);
        fields.Field("row", &Tally::row);
        fields.Field("dots", &Tally::dots);
        fields.Field("speed", &Tally::speed);
        fields.Field("steps", &Tally::steps);
        fields.Field("tint", &Tally::tint);
        fields.Template("pattern", &Tally::pattern);
        fields.Handler("Click", &Tally::Click);
        fields.Handler("Number", &Tally::Number);
        fields.Handler("Word", &Tally::Word);
        fields.Handler("Flip", &Tally::Flip);
    }
};

constexpr const char* BOARD = R"({
  "slot": "Main",
  "node": {
    "name": "Board", "rect": { "fill": 0 },
    "components": [{ "type": "Tally", "fields": {
      "caption": "Title", "row": "Row", "dots": ["Row/A", "Row/B"], "speed": 2.5, "steps": [1, 2, 3],
      "tint": "gold", "pattern": "Card" } }],
    "children": [
      { "name": "Title", "label": { "term": "UIRewardTitle" } },
      { "name": "Row", "rect": { "size": [300, 100], "scale": 2 }, "layout": { "kind": "row", "spacing": 10 },
        "children": [{ "name": "A", "image": {} }, { "name": "B", "image": {}, "active": false }] },
      { "name": "Go", "button": { "style": "primary", "sound": false, "onClick": [
        { "call": "Tally.Number", "argument": 7 }, { "call": "Tally.Word", "argument": "seven" }, "Tally.Click"] } },
      { "name": "Switch", "image": {}, "toggle": { "check": "Tick", "onValueChanged": "Tally.Flip" },
        "children": [{ "name": "Tick", "image": {} }] }
    ]
  },
  "templates": [{
    "name": "Card",
    "components": [{ "type": "Tally", "fields": { "caption": "Label" } }],
    "children": [
      { "name": "Label", "label": { "text": "0" } },
      { "name": "Press", "image": {}, "button": { "onClick": "Tally.Click" } }
    ]
  }]
})";

/// A small screen set of the test's own, read with the `Tally` type, built on the headless engine.
class UiLayerBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _folder =
            fs::temp_directory_path() / ("tarn-ui-build-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder / "ui");
        fs::copy(std::string(TARN_SOURCE_DIR) + "/assets/localization", _folder / "localization",
                 fs::copy_options::recursive);
        Write("ui/index.json", R"({"referenceResolution": [1080, 1920], "styles": "ui/styles.json",
                                   "layer": "ui/layer.json", "screens": ["ui/board.json"]})");
        Write("ui/styles.json", R"({"textStyles": {"default": {}},
                                    "buttonStyles": {"primary": {"color": "green", "type": "sliced"}}})");
        Write(
            "ui/layer.json",
            R"({"node": {"name": "UI", "children": [{"name": "Main", "slot": "Main", "rect": {"fill": 0}}]}})");
        Write("ui/board.json", BOARD);
        types.Add<Tally>("Tally");
        _platform = std::make_unique<Engine::HeadlessPlatform>();
        content = std::make_unique<Content::UiContent>(Content::LoadUiContent(_folder.string(), types));
    }
    void TearDown() override
    {
        _platform.reset();
        Engine::Resources::Clear();
        fs::remove_all(_folder);
    }

    void Write(const std::string& file, const char* text) const { std::ofstream(_folder / file) << text; }

    /// Builds and wakes the layer; returns the board's component.
    Tally& Build()
    {
        Engine::SceneObject& root = Content::BuildUiLayer(*content, types);
        Content::ActivateUiLayer(*content, root);
        return *root.FindChild("Main/Board")->GetComponent<Tally>();
    }

    Content::UiComponentTypes types;
    std::unique_ptr<Content::UiContent> content;

private:
    fs::path _folder;
    std::unique_ptr<Engine::HeadlessPlatform> _platform;
};

TEST_F(UiLayerBuilderTest, FieldsReachTheNodesTheyNameAndTheValuesTheyGive)
{
    Tally& tally = Build();
    Engine::SceneObject& board = tally.GetSceneObject();

    EXPECT_EQ(tally.caption.Get(), board.FindChild("Title")->GetComponent<Engine::Label>());
    EXPECT_EQ(tally.row.Get(), board.FindChild("Row"));
    EXPECT_FLOAT_EQ(board.FindChild("Row")->GetTransform().LocalScale(), 2.0f);
    ASSERT_EQ(tally.dots.size(), 2u);
    EXPECT_EQ(tally.dots[1].Get(), board.FindChild("Row/B")->GetComponent<Engine::Image>())
        << "an inactive node is reached too";
    EXPECT_FLOAT_EQ(tally.speed, 2.5f);
    EXPECT_EQ(tally.steps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(tally.tint, Core::Palette::Current().gold);
    EXPECT_EQ(tally.pattern.Get(), Engine::Resources::Load<Engine::SceneObject>("Prefabs/UI/Card"));
    EXPECT_TRUE(tally.awake);
    EXPECT_FALSE(board.FindChild("Row/B")->ActiveSelf());
}

TEST_F(UiLayerBuilderTest, NoHookRunsBeforeTheLayerIsActivated)
{
    Engine::SceneObject& root = Content::BuildUiLayer(*content, types);
    Tally& tally = *root.FindChild("Main/Board")->GetComponent<Tally>();
    EXPECT_FALSE(tally.awake) << "the fields are all set before the component wakes";

    Content::ActivateUiLayer(*content, root);
    EXPECT_TRUE(tally.awake);
}

TEST_F(UiLayerBuilderTest, WidgetsCallTheirHandlersInOrderWithTheirArguments)
{
    Tally& tally = Build();
    Engine::SceneObject& board = tally.GetSceneObject();

    const auto* face = board.FindChild("Go")->GetComponent<Engine::Image>();
    ASSERT_NE(face, nullptr) << "a button takes the image of its style";
    EXPECT_EQ(face->GetColor(), Core::Palette::Current().green);
    EXPECT_EQ(face->Type(), Engine::ImageType::Sliced);
    board.FindChild("Go")->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(tally.number, 7);
    EXPECT_EQ(tally.word, "seven");
    EXPECT_EQ(tally.clicks, 1);

    auto* toggle = board.FindChild("Switch")->GetComponent<Engine::Toggle>();
    toggle->SetIsOn(true);
    EXPECT_TRUE(tally.on);
    EXPECT_EQ(toggle->CheckGraphic(), board.FindChild("Switch/Tick")->GetComponent<Engine::Image>());
}

TEST_F(UiLayerBuilderTest, CopiesOfATemplateCallAndReachTheirOwnParts)
{
    Tally& tally = Build();
    Engine::SceneObject& first = Engine::SceneObject::Instantiate(*tally.pattern, &tally.GetSceneObject());
    Engine::SceneObject& second = Engine::SceneObject::Instantiate(*tally.pattern, &tally.GetSceneObject());

    second.FindChild("Press")->GetComponent<Engine::Button>()->Click();

    EXPECT_EQ(second.GetComponent<Tally>()->clicks, 1);
    EXPECT_EQ(first.GetComponent<Tally>()->clicks, 0);
    EXPECT_EQ(tally.pattern->GetComponent<Tally>()->clicks, 0);
    EXPECT_EQ(second.GetComponent<Tally>()->caption.Get(),
              second.FindChild("Label")->GetComponent<Engine::Label>());
}

} // namespace
} // namespace GameTests
