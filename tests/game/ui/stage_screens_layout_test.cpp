#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/game/ui/stage_screens_fixture.h"

#include <optional>

namespace GameTests
{
namespace
{

struct Device
{
    const char* name;
    int width;
    int height;
    std::optional<Engine::ScreenRect> safeArea;

    friend void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }
};

/// Where the player can tap on the stage screen and the result panels, on a desktop window and a
/// phone with a notch.
class StageScreensLayoutTest : public StageScreensFixture, public ::testing::WithParamInterface<Device>
{
protected:
    struct Box
    {
        std::string path;
        Engine::Vector2 min;
        Engine::Vector2 max;
    };

    /// The screen rectangles of the controls shown under `root` that the player can use.
    static std::vector<Box> Controls(const std::string& root)
    {
        std::vector<Box> boxes;
        for (const Engine::Selectable* control : At(root).GetComponentsInChildren<Engine::Selectable>())
        {
            if (!control->IsInteractable())
            {
                continue;
            }
            Engine::Vector2 corners[4];
            control->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
            boxes.push_back({ProjectTarn::PathOf(control->GetSceneObject()), corners[0], corners[2]});
        }
        return boxes;
    }

    /// Every control lies inside the safe area, and none covers another.
    void ExpectTappable(const std::string& root, size_t expected)
    {
        const Engine::ScreenRect safe = GetParam().safeArea.value_or(Engine::ScreenRect{
            0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
        const std::vector<Box> boxes = Controls(root);
        EXPECT_EQ(boxes.size(), expected) << root;
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const Box& box = boxes[i];
            EXPECT_TRUE(box.min.x >= safe.x - 0.5f && box.min.y >= safe.y - 0.5f &&
                        box.max.x <= safe.x + safe.width + 0.5f && box.max.y <= safe.y + safe.height + 0.5f)
                << box.path << " leaves the safe area";
            for (size_t j = i + 1; j < boxes.size(); ++j)
            {
                const Box& other = boxes[j];
                const bool apart = box.max.x <= other.min.x || other.max.x <= box.min.x ||
                                   box.max.y <= other.min.y || other.max.y <= box.min.y;
                EXPECT_TRUE(apart) << box.path << " overlaps " << other.path;
            }
        }
    }

    void Start()
    {
        SeedRun(3, 0, {"SharpClaws", "Frenzy"});
        StartScreens(GetParam().width, GetParam().height, GetParam().safeArea);
    }
};

TEST_P(StageScreensLayoutTest, TheStageScreensControlsAreApartAndInsideTheSafeArea)
{
    Start();
    // Continue, start, the extra-budget choice and the daily video.
    ExpectTappable(STAGE, 4);
}

TEST_P(StageScreensLayoutTest, TheWinPanelsCardsAndButtonsAreApartAndInsideTheSafeArea)
{
    Start();
    TapPath(CONTINUE_BUTTON);
    Battle().CheckWin();
    platform->RunFrames(1);
    // Three cards and the new offer.
    ExpectTappable("UI/SafeArea/Results/WinPanel/Root", 4);
}

TEST_P(StageScreensLayoutTest, TheLosePanelsButtonsAreApartAndInsideTheSafeArea)
{
    Start();
    TapPath(CONTINUE_BUTTON);
    Battle().CheckLose();
    platform->RunFrames(1);
    // The video for three times the reward and the single reward.
    ExpectTappable("UI/SafeArea/Results/LosePanel/Root", 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, StageScreensLayoutTest,
                         ::testing::Values(Device{"Window", 540, 1170, {}},
                                           Device{"Phone", 1080, 2340,
                                                  Engine::ScreenRect{0.0f, 102.0f, 1080.0f, 2148.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace GameTests
