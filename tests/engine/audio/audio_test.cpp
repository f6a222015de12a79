#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Engine
{
namespace
{

/// Two short synthesised sounds, as a game hands them to the library.
std::vector<int16_t> Beep()
{
    return std::vector<int16_t>(AudioClip::SAMPLE_RATE / 10 * 2, 2000);
}
const SynthesisedSound SOUNDS[] = {{"click", Beep}, {"summon", Beep}};

TEST(AudioLibraryTest, AFileOfTheSameNameReplacesTheSynthesisedSound)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tarn-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "click.wav") << "RIFF";
    std::ofstream(folder / "fanfare.ogg") << "OggS";
    std::ofstream(folder / "notes.txt") << "not a sound";

    const AudioLibrary library = AudioLibrary::Build(folder.string(), SOUNDS);

    ASSERT_NE(library.Find("click"), nullptr);
    EXPECT_EQ(library.Find("click")->FilePath(), (folder / "click.wav").string());
    EXPECT_TRUE(library.Find("summon")->FilePath().empty());
    EXPECT_NE(library.Find("fanfare"), nullptr);
    EXPECT_EQ(library.Find("notes"), nullptr);
    EXPECT_EQ(AudioLibrary::Build((folder / "missing").string(), SOUNDS).Size(), std::size(SOUNDS));
    std::filesystem::remove_all(folder);
}

/// The mixer on SDL's dummy driver: real channels, no sound card.
class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _device = std::make_unique<SdlAudioDevice>();
        ASSERT_TRUE(_device->IsOpen());
        Audio::Install(_device.get());
    }
    void TearDown() override
    {
        Audio::Install(nullptr);
        _device.reset();
    }

    static AudioClip Tone(const char* name)
    {
        return AudioClip(name, [] { return std::vector<int16_t>(AudioClip::SAMPLE_RATE * 2 * 2, 1000); });
    }

    std::unique_ptr<SdlAudioDevice> _device;
};

TEST_F(MixerTest, TwoEffectsStartedTogetherBothSound)
{
    const AudioClip hit = Tone("hit");
    const AudioClip shot = Tone("shot");
    HeadlessPlatform platform;
    AudioSource& effects = SceneObject::Create("Sfx").AddComponent<AudioSource>();

    effects.PlayOneShot(&hit);
    effects.PlayOneShot(&shot);
    effects.PlayOneShot(nullptr);

    EXPECT_EQ(_device->PlayingEffects(), 2);
}

TEST_F(MixerTest, NewMusicReplacesTheOldAndStopStopsIt)
{
    const AudioClip menu = Tone("menu");
    const AudioClip battle = Tone("battle");
    HeadlessPlatform platform;
    AudioSource& music = SceneObject::Create("Bgm").AddComponent<AudioSource>();
    music.SetChannel(AudioChannel::Music);
    music.SetLoop(true);

    music.SetClip(&menu);
    music.Play();
    music.SetClip(&battle);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(_device->PlayingEffects(), 0);
    music.SetMute(true);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MixerTest, MoreEffectsThanChannelsPushTheOldestOut)
{
    const AudioClip hit = Tone("hit");
    for (int i = 0; i < SdlAudioDevice::EFFECT_CHANNELS + 5; ++i)
    {
        _device->PlayEffect(hit, 1.0f);
    }
    EXPECT_EQ(_device->PlayingEffects(), SdlAudioDevice::EFFECT_CHANNELS);
}

TEST(SilentAudioTest, WithoutAnAudioDeviceEverythingPlaysSilently)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(device.IsOpen());
    const AudioClip clip("click", [] { return std::vector<int16_t>(100, 5); });
    device.PlayMusic(clip, true);
    device.PlayEffect(clip, 1.0f);
    EXPECT_FALSE(device.IsMusicPlaying());
    EXPECT_EQ(device.PlayingEffects(), 0);
}

} // namespace
} // namespace Engine
