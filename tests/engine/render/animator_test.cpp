#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

/// A clip of `length` seconds whose track takes `property` of `path` from `from` to `to`.
std::shared_ptr<AnimationClip> Clip(float length, AnimatedProperty property, float from, float to,
                                    std::string path = "", bool loop = false)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    clip->AddTrack(std::move(path), property).keys = {{0.0f, from}, {length, to}};
    return clip;
}

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _object = &SceneObject::Create("Banner");
        _sprite = &_object->AddComponent<SpriteRenderer>();
        _animator = &_object->AddComponent<Animator>();
    }

    HeadlessPlatform _platform{HeadlessOptions{0.1, 1}};
    SceneObject* _object = nullptr;
    SpriteRenderer* _sprite = nullptr;
    Animator* _animator = nullptr;
};

TEST_F(AnimatorTest, TheNewStatesLengthIsReadableRightAfterPlayingIt)
{
    _animator->AddState("Idle", Clip(0.8f, AnimatedProperty::Scale, 1.0f, 1.1f, "", true));
    _animator->AddState("NoRogue", Clip(2.5f, AnimatedProperty::Alpha, 0.0f, 1.0f));
    _animator->AddState("null", nullptr);

    _animator->Play("Idle");
    _animator->Play("NoRogue", 0);
    EXPECT_FLOAT_EQ(_animator->CurrentStateLength(), 2.5f);
    EXPECT_EQ(_animator->CurrentStateName(), "NoRogue");
    _animator->Play("null");
    EXPECT_FLOAT_EQ(_animator->CurrentStateLength(), 0.0f);
}

TEST_F(AnimatorTest, ClipsDriveAlphaFromTheStartTimeAndHoldTheirLastValue)
{
    _animator->AddState("Show", Clip(1.0f, AnimatedProperty::Alpha, 0.0f, 1.0f));

    _animator->Play("Show", 0, 0.25f);
    EXPECT_FLOAT_EQ(_sprite->Alpha(), 0.25f);
    _platform.RunFrames(5);
    EXPECT_NEAR(_sprite->Alpha(), 0.75f, 1e-4f);
    _platform.RunFrames(10);
    EXPECT_FLOAT_EQ(_sprite->Alpha(), 1.0f);
    EXPECT_GE(_animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayingFromOneJumpsToTheEndAndFiresTheEndEvent)
{
    auto hide = Clip(0.5f, AnimatedProperty::Alpha, 1.0f, 0.0f);
    hide->AddEvent(0.5f, "Disable");
    _animator->AddState("Hide", hide);
    int disabled = 0;
    _animator->SetEventHandler("Disable", [&] { ++disabled; });

    _animator->Play("Hide", 0, 1.0f);
    EXPECT_FLOAT_EQ(_sprite->Alpha(), 0.0f);
    _platform.RunFrames(3);
    EXPECT_EQ(disabled, 1);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorRunsWhileTimeStandsStill)
{
    _animator->AddState("NoRogue", Clip(1.0f, AnimatedProperty::Alpha, 0.0f, 1.0f));
    Time::SetTimeScale(0.0f);
    _platform.RunFrames(1);

    _animator->Play("NoRogue");
    _platform.RunFrames(5);
    EXPECT_FLOAT_EQ(_sprite->Alpha(), 0.0f);
    _animator->SetUpdateMode(TimeMode::Unscaled);
    _platform.RunFrames(5);
    EXPECT_NEAR(_sprite->Alpha(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AToastWhoseClipEndsWithDestroyRemovesItself)
{
    auto show = Clip(0.3f, AnimatedProperty::PositionY, 0.0f, 1.0f);
    show->AddEvent(0.3f, "Destroy");
    _animator->AddState("Show", show);
    _animator->SetDefaultState("Show");
    SceneObject& toast = SceneObject::Instantiate(*_object);
    const Ref<SceneObject> handle(&toast);

    _platform.RunFrames(2);
    EXPECT_TRUE(handle);
    _platform.RunFrames(3);
    EXPECT_FALSE(handle);
}

TEST_F(AnimatorTest, EventsOfALoopingClipFireOnEveryRound)
{
    auto idle = Clip(0.4f, AnimatedProperty::Scale, 1.0f, 1.0f, "", true);
    idle->AddEvent(0.2f, "Step");
    _animator->AddState("Idle", idle);
    int steps = 0;
    _animator->SetEventHandler("Step", [&] { ++steps; });

    _animator->Play("Idle");
    _platform.RunFrames(12);
    // 1.2 seconds of a 0.4 second loop with the event in the middle of each round.
    EXPECT_EQ(steps, 3);
}

TEST_F(AnimatorTest, TracksReachChildrenActivityAndUiPositions)
{
    SceneObject& glow = SceneObject::Create("Glow", _object);
    SceneObject& label = SceneObject::Create("Label", _object);
    label.AddComponent<RectTransform>();
    label.AddComponent<CanvasGroup>();
    auto warn = std::make_shared<AnimationClip>();
    warn->length = 1.0f;
    warn->AddTrack("Glow", AnimatedProperty::Active, CurveShape::Step).keys = {{0.0f, 1.0f}, {0.5f, 0.0f}};
    warn->AddTrack("Label", AnimatedProperty::PositionY).keys = {{0.0f, 0.0f}, {1.0f, 40.0f}};
    warn->AddTrack("Label", AnimatedProperty::Alpha).keys = {{0.0f, 1.0f}, {1.0f, 0.5f}};
    _animator->AddState("Warning", warn);
    glow.SetActive(false);

    _animator->Play("Warning");
    EXPECT_TRUE(glow.ActiveSelf());
    _platform.RunFrames(6);
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_NEAR(label.GetComponent<RectTransform>()->AnchoredPosition().y, 24.0f, 1e-3f);
    EXPECT_NEAR(label.GetComponent<CanvasGroup>()->Alpha(), 0.7f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnknownStateChangesNothing)
{
    _animator->AddState("Idle", Clip(1.0f, AnimatedProperty::Alpha, 0.2f, 0.2f));
    _animator->Play("Idle");
    _animator->Play("Freeze");
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(_animator->HasState("Freeze"));
}

} // namespace
} // namespace Engine
