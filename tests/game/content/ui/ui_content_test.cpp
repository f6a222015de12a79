#include "game/content/asset_error.h"
#include "game/content/ui/ui_component_types.h"
#include "game/content/ui/ui_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <unistd.h>

namespace GameTests
{
namespace
{

namespace fs = std::filesystem;
using nlohmann::json;

const std::string SHIPPED_UI_ASSETS = std::string(TARN_SOURCE_DIR) + "/assets";

TEST(UiContentTest, TheShippedScreensAllParseIntoTheirSlots)
{
    const Content::UiContent content =
        Content::LoadUiContent(SHIPPED_UI_ASSETS, Content::UiComponentTypes::Game());

    EXPECT_EQ(content.referenceResolution, (Engine::Vector2{1080.0f, 1920.0f}));
    std::set<std::string> slots;
    std::function<void(const Content::UiNodeDef&)> collect = [&](const Content::UiNodeDef& node)
    {
        if (!node.slot.empty())
        {
            slots.insert(node.slot);
        }
        std::for_each(node.children.begin(), node.children.end(), collect);
    };
    collect(content.layer.node);
    EXPECT_EQ(slots, (std::set<std::string>{"Main", "Battle", "TopBar", "BottomBar", "Results", "Tutorial",
                                            "Menu", "Popups", "Toasts", "Loading"}));
    std::set<std::string> screens;
    for (const Content::UiScreenDef& screen : content.screens)
    {
        EXPECT_TRUE(slots.contains(screen.slot)) << screen.file;
        screens.insert(screen.node.name);
    }
    for (const char* name :
         {"Stage", "Collection", "Summoning", "Prison", "Shop", "Upgrades", "BattlePanel", "TopPanel",
          "ButtonPanel", "WinPanel", "LosePanel", "MenuPanel", "TutorialPanel"})
    {
        EXPECT_TRUE(screens.contains(name)) << name << " has its place, empty until its screen is built";
    }
}

/// A copy of the shipped assets in a folder of the test's own, which a case damages.
class DamagedUiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _folder = fs::temp_directory_path() / ("tarn-ui-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_folder);
        fs::copy(SHIPPED_UI_ASSETS, _folder, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(_folder); }

    void Edit(const std::string& file, const std::function<void(json&)>& damage) const
    {
        json document = json::parse(std::ifstream(_folder / file));
        damage(document);
        std::ofstream(_folder / file) << document.dump(2);
    }

    /// The error that reading the damaged screens raises; the test fails when they read fine.
    Content::AssetError ReadError() const
    {
        try
        {
            Content::LoadUiContent(_folder.string(), Content::UiComponentTypes::Game());
        }
        catch (const Content::AssetError& error)
        {
            return error;
        }
        ADD_FAILURE() << "the damaged screens were read without complaint";
        return Content::AssetError("", "", "");
    }

    fs::path _folder;
};

struct UiDamage
{
    const char* name;
    const char* file;
    std::function<void(json&)> damage;
    const char* field;
    /// The start of what the message says about the field.
    const char* problem;
    /// The file named by the error, when it is another than the damaged one.
    const char* reportedIn = nullptr;
};

void PrintTo(const UiDamage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedUiFieldTest : public DamagedUiTest, public ::testing::WithParamInterface<UiDamage>
{
};

TEST_P(DamagedUiFieldTest, NamesTheFileAndTheField)
{
    Edit(GetParam().file, GetParam().damage);

    const Content::AssetError error = ReadError();

    const std::string file = GetParam().reportedIn != nullptr ? GetParam().reportedIn : GetParam().file;
    EXPECT_EQ(error.File(), file);
    EXPECT_EQ(error.Field(), GetParam().field);
    EXPECT_THAT(error.Message(), ::testing::StartsWith("Game assets: " + file + ": The field '" +
                                                       GetParam().field + "' " + GetParam().problem));
}

const char* const POPUPS = "ui/framework/popups.json";
const char* const TOASTS = "ui/framework/toasts.json";
const char* const LOADING = "ui/framework/loading.json";
const char* const STAGE = "ui/screens/stage.json";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedUiFieldTest,
    ::testing::Values(
        UiDamage{"AMisspeltKey", POPUPS, [](json& d) { d["node"]["children"][0]["anchr"] = 1; },
                 "node.children[0].anchr", "is not known here (known: name, rect, active"},
        UiDamage{"ANameWithASlash", POPUPS, [](json& d) { d["node"]["name"] = "Sta/ck"; }, "node.name",
                 "must be a name without \"/\" and \"#\""},
        UiDamage{"TwinSiblings", LOADING, [](json& d) { d["node"]["children"][1]["name"] = "Backdrop"; },
                 "node.children[1].name", "is the name of an earlier sibling"},
        UiDamage{"AnUnknownTextStyle", LOADING,
                 [](json& d) { d["node"]["children"][1]["label"]["style"] = "huge"; },
                 "node.children[1].label.style",
                 "names the text style 'huge', which styles.json does not have"},
        UiDamage{"AnUnknownPaletteColour", POPUPS,
                 [](json& d) { d["node"]["children"][0]["image"]["color"] = "pinkish"; },
                 "node.children[0].image.color",
                 "names the colour 'pinkish', which palette.json does not have"},
        UiDamage{"AChannelAboveOne", POPUPS,
                 [](json& d) {
                     d["node"]["children"][0]["image"]["color"] = {2.0, 0.0, 0.0};
                 },
                 "node.children[0].image.color", "has a channel outside 0 to 1"},
        UiDamage{"WordsInALiteralText", POPUPS,
                 [](json& d) { d["templates"][1]["children"][1]["label"]["text"] = "Gold"; },
                 "templates[1].children[1].label.text", "holds words"},
        UiDamage{"ChineseInALiteralText", POPUPS,
                 [](json& d) { d["templates"][1]["children"][1]["label"]["text"] = "金币"; },
                 "templates[1].children[1].label.text", "holds words"},
        UiDamage{"AnUnknownTerm", LOADING,
                 [](json& d) { d["node"]["children"][1]["label"]["term"] = "UINoSuchTerm"; },
                 "node.children[1].label.term",
                 "names the term 'UINoSuchTerm', which the localisation table lacks"},
        UiDamage{"ATermWithoutChinese", "localization/ui/framework.json",
                 [](json& d) { d["terms"]["UILoading"].erase("zh-Hans"); }, "node.children[1].label.term",
                 "names the term 'UILoading', which the localisation table lacks in some language", LOADING},
        UiDamage{"ATermGivenTwice", "localization/ui/menu.json",
                 [](json& d) {
                     d["terms"]["UILoading"] = {{"en", "Wait"}, {"zh-Hans", "等"}};
                 },
                 "terms.UILoading", "gives a term that another file of the table gives too"},
        UiDamage{"AnUnknownSlot", "ui/screens/shop.json", [](json& d) { d["slot"] = "Sidebar"; }, "slot",
                 "names the slot 'Sidebar', which the layer does not have"},
        UiDamage{"ASlotOutsideTheLayer", STAGE, [](json& d) { d["node"]["children"][0]["slot"] = "Main"; },
                 "node.children[0].slot", "gives a slot outside the layer file"},
        UiDamage{"AnUnknownComponentType", STAGE,
                 [](json& d) { d["node"]["components"][0]["type"] = "UIStagePanle"; },
                 "node.components[0].type", "names 'UIStagePanle', which is no screen component type"},
        UiDamage{"AnUnknownField", STAGE,
                 [](json& d) { d["node"]["components"][0]["fields"]["adDailyRewardMax"] = 3; },
                 "node.components[0].fields.adDailyRewardMax",
                 "is no set-up field of UIStagePanel (its fields: adDailyRewardBtn, adDailyRewardCountText, "
                 "adDailyRewardMaxCount, continueBtn, dailyRewardCount"},
        UiDamage{"AFieldOfAnotherKind", STAGE,
                 [](json& d) { d["node"]["components"][0]["fields"]["adDailyRewardMaxCount"] = "three"; },
                 "node.components[0].fields.adDailyRewardMaxCount",
                 "holds string where a whole number is expected"},
        UiDamage{"AFieldNamingNoNode", POPUPS,
                 [](json& d) { d["node"]["components"][0]["fields"]["_blackBackground"] = "Curtain"; },
                 "node.components[0].fields._blackBackground",
                 "names the node 'Curtain' from 'Stack', and there is none"},
        UiDamage{"AFieldNamingANodeWithoutItsWidget", TOASTS,
                 [](json& d) { d["templates"][0]["components"][0]["fields"]["txtGo"] = "Panel"; },
                 "templates[0].components[0].fields.txtGo", "names the node 'Panel', which carries no Label"},
        UiDamage{"AFieldNamingANodeWithoutItsComponent", POPUPS,
                 [](json& d) { d["node"]["components"][1]["fields"]["_view"] = "Cover"; },
                 "node.components[1].fields._view", "names the node 'Cover', which carries no PopupUI"},
        UiDamage{"AnUnknownTemplate", POPUPS,
                 [](json& d) { d["node"]["components"][2]["fields"]["_commonReward"] = "Reward"; },
                 "node.components[2].fields._commonReward",
                 "names the template 'Reward', which no screen file defines"},
        UiDamage{"ATemplateOfTwoFiles", TOASTS, [](json& d) { d["templates"][0]["name"] = "CommonReward"; },
                 "templates[0].name", "names a template that another screen file defines too"},
        UiDamage{"AnUnknownHandler", POPUPS,
                 [](json& d) { d["node"]["children"][0]["button"]["onClick"] = "PopupUIController.Close"; },
                 "node.children[0].button.onClick", "calls PopupUIController.Close, which is no handler of"},
        UiDamage{"AHandlerWithoutItsComponentAbove", POPUPS,
                 [](json& d) {
                     d["templates"][0]["children"][0]["button"] = {
                         {"onClick", "PopupUIController.OnBlackBackgroundClick"}};
                 },
                 "templates[0].children[0].button.onClick",
                 "calls PopupUIController.OnBlackBackgroundClick, but neither 'Title' nor a node above it"},
        UiDamage{"AnArgumentForAHandlerWithout", POPUPS,
                 [](json& d)
                 {
                     d["node"]["children"][0]["button"]["onClick"] = {
                         {"call", "PopupUIController.OnBlackBackgroundClick"}, {"argument", 3}};
                 },
                 "node.children[0].button.onClick",
                 "gives a whole number to PopupUIController.OnBlackBackgroundClick, which takes no argument"},
        UiDamage{"AToggleWithoutACheckMark", STAGE,
                 [](json& d) { d["node"]["children"][0]["toggle"] = {{"check", "."}}; },
                 "node.children[0].toggle.check", "must name a node with an image or label"},
        UiDamage{"AFileOutsideTheAssets", "ui/index.json",
                 [](json& d) { d["screens"][0] = "../../etc/passwd"; }, "screens[0]",
                 "must name a file inside the assets folder"},
        UiDamage{"AScreenListedTwice", "ui/index.json",
                 [](json& d) { d["screens"].insert(d["screens"].begin() + 1, d["screens"][0]); },
                 "screens[1]", "names a screen file listed above already"},
        UiDamage{"AnAnchorOffTheParent", LOADING,
                 [](json& d) { d["node"]["children"][1]["rect"]["anchor"] = {1.5, 0.5}; },
                 "node.children[1].rect.anchor", "must lie within [0, 0] and [1, 1]"},
        UiDamage{"AScaleOfNothing", LOADING, [](json& d) { d["node"]["children"][1]["rect"]["scale"] = 0; },
                 "node.children[1].rect.scale", "must be above 0"},
        UiDamage{"AFillWithASize", LOADING, [](json& d) { d["node"]["rect"]["size"] = {10, 10}; },
                 "node.rect.fill", "stretches the node over its parent and stands alone"},
        UiDamage{"AnEventAfterTheClip", LOADING,
                 [](json& d) { d["node"]["animator"]["states"]["Hide"]["events"][0]["time"] = 2.0; },
                 "node.animator.states.Hide.events[0].time", "lies outside the clip"},
        UiDamage{"ADefaultStateThatIsNone", LOADING,
                 [](json& d) { d["node"]["animator"]["default"] = "Show"; }, "node.animator.default",
                 "names a state the animator does not have"}),
    [](const ::testing::TestParamInfo<UiDamage>& info) { return std::string(info.param.name); });

TEST_F(DamagedUiTest, AMissingOrBrokenFileIsNamedAsAWhole)
{
    std::ofstream(_folder / STAGE) << "{ \"slot\": ";
    const Content::AssetError broken = ReadError();
    EXPECT_EQ(broken.File(), STAGE);
    EXPECT_EQ(broken.Field(), "");
    EXPECT_THAT(broken.Message(), ::testing::HasSubstr("The file is not valid JSON"));

    fs::remove(_folder / "ui" / "styles.json");
    const Content::AssetError missing = ReadError();
    EXPECT_EQ(missing.File(), "ui/styles.json");
    EXPECT_THAT(missing.Message(), ::testing::HasSubstr("The file cannot be read"));
}

} // namespace
} // namespace GameTests
