#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_frame_steps.h"
#include "game/core/audio_manager.h"
#include "game/core/camera_drag.h"
#include "game/core/camera_size.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_stage_panel.h"
#include "tests/game/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

/// A sound output that remembers what it was asked to play.
class RecordingAudioDevice final : public Engine::IAudioDevice
{
public:
    void PlayMusic(const Engine::AudioClip& clip, bool) override { music = &clip; }
    void StopMusic() override { music = nullptr; }
    bool IsMusicPlaying() const override { return music != nullptr; }
    void PlayEffect(const Engine::AudioClip& clip, float) override { effects.push_back(&clip); }
    int PlayingEffects() const override { return static_cast<int>(effects.size()); }
    void SetMusicMuted(bool muted) override { musicMuted = muted; }
    void SetEffectsMuted(bool muted) override { effectsMuted = muted; }
    void SetMusicVolume(float) override {}

    const Engine::AudioClip* music = nullptr;
    std::vector<const Engine::AudioClip*> effects;
    bool musicMuted = false;
    bool effectsMuted = false;
};

class AudioCameraTest : public GameTests::GameFixture
{
protected:
    AudioCameraTest() { Engine::Audio::Install(&device); }
    ~AudioCameraTest() override { Engine::Audio::Install(nullptr); }

    RecordingAudioDevice device;
    Engine::AudioClip blip{"blip", [] { return std::vector<int16_t>(64, 0); }};
    Engine::AudioClip tune{"tune", [] { return std::vector<int16_t>(64, 0); }};
};

TEST_F(AudioCameraTest, EffectsOverlapAndAnEmptyClipPlaysNothing)
{
    StartGame();
    auto& audio = *Core::AudioManager::Instance();

    audio.PlaySfx(nullptr);
    audio.PlaySfx(&blip);
    audio.PlaySfx(&blip);

    EXPECT_EQ(device.effects.size(), 2u);
}

TEST_F(AudioCameraTest, MusicIsReplacedAndMuteSilencesBothOutputs)
{
    StartGame();
    auto& audio = *Core::AudioManager::Instance();

    audio.PlayBgm(&tune);
    EXPECT_EQ(device.music, &tune);
    audio.SetMute(true);

    EXPECT_TRUE(device.musicMuted);
    EXPECT_TRUE(device.effectsMuted);
}

struct CameraSizeCase
{
    const char* name;
    int width;
    int height;
    float maxAspect;
    float orthographicSize;
};

class CameraSizeTest : public AudioCameraTest, public ::testing::WithParamInterface<CameraSizeCase>
{
};

TEST_P(CameraSizeTest, TheCameraShowsTwiceTheTargetWidthUpToTheWidestShape)
{
    const CameraSizeCase& screen = GetParam();
    BuildGame();
    Engine::Screen::SetSize(screen.width, screen.height);
    auto& size = *Engine::SceneObject::Find("Main Camera")->GetComponent<Core::CameraSize>();
    size.targetWidth = 8.0f;
    size.maxAspect = screen.maxAspect;
    platform->RunFrames(1);

    ASSERT_NE(Engine::Camera::Main(), nullptr);
    EXPECT_FLOAT_EQ(Engine::Camera::Main()->OrthographicSize(), screen.orthographicSize);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraSizeTest,
    ::testing::Values(CameraSizeCase{"LandscapeWithoutALimit", 1920, 1080, 0.0f, 4.5f},
                      CameraSizeCase{"PortraitWithinTheLimit", 540, 1170, 0.5625f, 8.0f * 1170.0f / 540.0f},
                      CameraSizeCase{"LandscapeSizedAsTheWidestShape", 1920, 1080, 0.5625f, 8.0f / 0.5625f}),
    [](const ::testing::TestParamInfo<CameraSizeCase>& info) { return info.param.name; });

TEST_F(AudioCameraTest, HoldingThePointerAwayFromWhereItWentDownScrollsTheRigUntilItsLimit)
{
    BuildGame();
    Engine::UiFrameSteps::Install();
    Engine::Input::Reset();
    Engine::Screen::SetSize(1920, 1080);
    auto& drag = *Engine::SceneObject::Find("CameraRig")->GetComponent<Core::CameraDrag>();
    drag.dragSpeed = 10.0f;
    drag.minX = 0.0f;
    drag.maxX = 2.5f;
    Engine::Transform& rig = drag.GetTransform();
    rig.SetPosition({0.0f, 0.0f});
    // The field is dragged where no screen covers it, as in a battle: the game has started (and
    // shown its stage screen), then the screen goes.
    platform->RunFrames(1);
    UI::UIStagePanel::Instance()->Hide();

    Engine::Input::PushMouseButton(0, true, {960.0f, 500.0f});
    platform->RunFrames(1);
    EXPECT_FLOAT_EQ(rig.Position().x, 0.0f);
    Engine::Input::PushMouseMove({768.0f, 500.0f});
    platform->RunFrames(1);
    EXPECT_FLOAT_EQ(rig.Position().x, 1.0f);
    platform->RunFrames(1);
    EXPECT_FLOAT_EQ(rig.Position().x, 2.0f);
    platform->RunFrames(1);
    EXPECT_FLOAT_EQ(rig.Position().x, 2.5f);

    Engine::Input::PushMouseButton(0, false, {768.0f, 500.0f});
    platform->RunFrames(2);
    EXPECT_FLOAT_EQ(rig.Position().x, 2.5f);
    Engine::Input::Reset();
}

TEST_F(AudioCameraTest, AShakeMovesTheCameraBrieflyAndPutsItBack)
{
    StartGame();
    Engine::SceneObject& camera = Engine::Camera::Main()->GetSceneObject();
    const Engine::Vector2 rest = camera.GetTransform().LocalPosition();

    Core::GameManager::Instance()->CameraShake();
    platform->RunFrames(3);
    EXPECT_NE(camera.GetTransform().LocalPosition(), rest);

    platform->RunFor(0.25);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), rest);
}

} // namespace
