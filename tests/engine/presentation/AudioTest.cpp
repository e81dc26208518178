// The silent recording device and sound sources on it.

#include <gtest/gtest.h>

#include "../../LogCapture.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/RecordingAudioDevice.h"

#include <SDL.h>
#include <cstdlib>

namespace engine::test {
namespace {

TEST(RecordingAudio, RecordsWhatWouldHavePlayedAndTracksPlayingState) {
    Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
    RecordingAudioDevice& recorder = Audio::UseRecorder();
    AudioChannel music(AudioChannelKind::Music), effects(AudioChannelKind::Effects);
    music.SetClip(Audio::LoadClip("Sound/BGM1"));
    music.SetLoop(true);
    music.SetVolume(0.7f);
    music.Play();
    effects.SetClip(Audio::LoadClip("Sound/UniversalButtonSound"));
    effects.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.Resume();
    EXPECT_TRUE(music.IsPlaying());
    effects.Stop();
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_EQ(recorder.Played(AudioChannelKind::Music), (std::vector<std::string>{"Sound/BGM1"}));
    EXPECT_EQ(recorder.CountPlayed("Sound/UniversalButtonSound"), 1);
    const AudioRecord& first = recorder.Records().at(1);  // after the volume change
    EXPECT_EQ(first.action, AudioAction::Play);
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.volume, 0.7f);

    // A channel without a clip plays nothing; a missing clip is no clip.
    AudioChannel silent(AudioChannelKind::Effects);
    {
        testsupport::ConsoleLevel quiet(LogLevel::Assert);
        silent.SetClip(Audio::LoadClip("Sound/NoSuchSound"));
    }
    silent.Play();
    EXPECT_EQ(recorder.Records().back().action, AudioAction::Stop);

    // A new device: channels reopen on it.
    RecordingAudioDevice& fresh = Audio::UseRecorder();
    effects.Play();
    EXPECT_EQ(fresh.CountPlayed("Sound/UniversalButtonSound"), 1);
    EXPECT_EQ(Audio::Recorder(), &fresh);
}

TEST(RecordingAudio, KeepsTheLatestRequestsAndCountsEveryPlay) {
    Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
    RecordingAudioDevice& recorder = Audio::UseRecorder();
    AudioChannel effects(AudioChannelKind::Effects), music(AudioChannelKind::Music);
    effects.SetClip(Audio::LoadClip("Sound/UniversalButtonSound"));
    music.SetClip(Audio::LoadClip("Sound/BGM1"));
    // A long headless run: the stand-in device keeps a bounded window.
    for (size_t i = 0; i < RecordingAudioDevice::DefaultCapacity * 3; ++i) effects.Play();
    EXPECT_EQ(recorder.Records().size(), RecordingAudioDevice::DefaultCapacity);
    EXPECT_EQ(recorder.CountPlayed("Sound/UniversalButtonSound"), int(RecordingAudioDevice::DefaultCapacity * 3));

    recorder.SetCapacity(3);
    EXPECT_EQ(recorder.Records().size(), 3u);
    music.Play();
    effects.Stop();
    ASSERT_EQ(recorder.Records().size(), 3u);
    EXPECT_EQ(recorder.Records().front().action, AudioAction::Play);
    EXPECT_EQ(recorder.Records().back().action, AudioAction::Stop);
    EXPECT_EQ(recorder.Played(AudioChannelKind::Music), (std::vector<std::string>{"Sound/BGM1"}));
    EXPECT_EQ(recorder.Played(AudioChannelKind::Effects).size(), 1u) << "the older plays are dropped";

    recorder.Clear();
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_EQ(recorder.CountPlayed("Sound/UniversalButtonSound"), 0);
    recorder.SetCapacity(0);
    effects.Play();
    EXPECT_EQ(recorder.Records().size(), 1u) << "a capacity of 0 keeps one";
}

// No device opens: SDL's audio is shut (its device probing would wake the process
// many times a second) and tried again only after the retry period or when a device is
// added. SDL's audio driver is chosen through its environment variable.
TEST(MixerRetry, ShutsSdlAudioAndTriesAgainRarelyOrWhenADeviceIsAdded) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    auto driver = [](const char* name) { setenv("SDL_AUDIODRIVER", name, 1); };
    struct Case {
        const char* what;
        bool deviceAdded;
        double retryAfter;
    };
    for (const Case& c : {Case{"after the retry period", false, Audio::kMixerRetry}, Case{"a device added", true, 0.5}}) {
        driver("no-such-driver");
        EXPECT_FALSE(Audio::UseMixer()) << c.what;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << c.what;
        ASSERT_NE(Audio::Recorder(), nullptr);
        EXPECT_FALSE(Audio::RetryMixer(100)) << c.what;  // the clock starts here
        driver("dummy");
        EXPECT_FALSE(Audio::RetryMixer(100 + Audio::kMixerRetry / 2)) << c.what << ": too soon";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << c.what << ": not tried";
        EXPECT_TRUE(Audio::RetryMixer(100 + c.retryAfter, c.deviceAdded)) << c.what;
        EXPECT_EQ(Audio::Recorder(), nullptr) << c.what << ": the mixer plays";
        EXPECT_FALSE(Audio::RetryMixer(1000, true)) << c.what << ": nothing waits any more";
        Audio::UseRecorder();
    }
    driver("no-such-driver");
    Audio::UseMixer();
    driver("also-none");
    EXPECT_FALSE(Audio::RetryMixer(0));
    EXPECT_FALSE(Audio::RetryMixer(Audio::kMixerRetry));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed retry shuts SDL's audio again";
    Audio::UseRecorder();
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    // Only what is running: quitting SDL's audio when it is not also takes a count off its
    // event subsystem, which a later window of this process would then find stopped.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace engine::test
