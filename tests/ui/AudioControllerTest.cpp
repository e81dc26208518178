// AudioController on the silent recording device: what would have played.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "ui/AudioController.h"

namespace {

using engine::AudioAction;
using engine::AudioChannelKind;

// SetUp runs after the members are built, so the engine already exists when the controller's node
// is created. The recorder is put in place before the controller, and one step passes before a
// test body starts.
class AudioControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
        recorder = &engine::Audio::UseRecorder();
        controller = engine.GetScene().CreateNode("AudioController")->AddComponent<AudioController>();
        engine.Step();
    }
    // Declared before engine, so it is built first and destroyed last: the console level also
    // holds while the engine starts up and shuts down.
    testsupport::ConsoleLevel quiet{engine::LogLevel::Assert};
    engine::Engine engine;
    engine::RecordingAudioDevice* recorder = nullptr;
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, EffectsPlayTheirSoundOnTheEffectsChannel) {
    controller->SetPlaySource(AudioSourceType::UniversalButtonSound);
    controller->SetPlaySourceByName("ClickCubeSound");
    // Both calls lead to a clip path made of "Sound/" and the sound's name, whether the sound is
    // given as an enum value or as text.
    EXPECT_EQ(recorder->Played(AudioChannelKind::Effects),
              (std::vector<std::string>{"Sound/UniversalButtonSound", "Sound/ClickCubeSound"}));
    EXPECT_TRUE(recorder->Played(AudioChannelKind::Music).empty());
    EXPECT_TRUE(controller->OtherAudioSource->IsPlaying());
}

TEST_F(AudioControllerTest, AMissingSoundPlaysNothingAndStopsTheOldEffect) {
    controller->SetPlaySource(AudioSourceType::EliminateSound);
    controller->SetPlaySourceByName("NoSuchSound");
    EXPECT_EQ(recorder->CountPlayed("Sound/NoSuchSound"), 0);
    // The failed lookup must not leave EliminateSound running: the source is stopped and its clip
    // is cleared as well.
    EXPECT_FALSE(controller->OtherAudioSource->IsPlaying());
    EXPECT_EQ(controller->OtherAudioSource->Clip(), nullptr);
}

TEST_F(AudioControllerTest, LoopAndStopApplyToTheEffectsChannel) {
    controller->IsLoopSource(true);
    controller->SetPlaySource(AudioSourceType::RotarySound);
    // Must be an ASSERT: back() on an empty list is undefined behaviour, so the test has to end
    // here.
    ASSERT_FALSE(recorder->Records().empty());
    EXPECT_TRUE(recorder->Records().back().loop);
    controller->SetStopSource();
    EXPECT_EQ(recorder->Records().back().action, AudioAction::Stop);
    EXPECT_EQ(recorder->Records().back().kind, AudioChannelKind::Effects);
}

TEST_F(AudioControllerTest, RandomTracksAreBgm1ToBgm5OnTheMusicChannel) {
    // The fixed seed makes the 200 draws the same in each run. The set drops repeats, so the
    // comparison fails both when one of the five tracks is missing and when another clip turns up.
    engine::Random::SeedShared(7);
    std::set<std::string> tracks;
    for (int i = 0; i < 200; ++i) controller->RandomPlayBgm();
    for (const auto& clip : recorder->Played(AudioChannelKind::Music)) tracks.insert(clip);
    EXPECT_EQ(tracks, (std::set<std::string>{"Sound/BGM1", "Sound/BGM2", "Sound/BGM3", "Sound/BGM4", "Sound/BGM5"}));
    EXPECT_TRUE(controller->BGAudioSource->Loop());
    controller->BGAudioSource->Pause();
    EXPECT_FALSE(controller->BGAudioSource->IsPlaying());
    // PlayBGSource has to get a paused source playing again.
    controller->PlayBGSource();
    EXPECT_TRUE(controller->BGAudioSource->IsPlaying());
}

TEST(AudioSourceType, MemberNamesAndValuesMatchTheTable) {
    // The spelling matters beyond this table, since a member's name also appears in the clip path
    // that the device records.
    EXPECT_EQ(ToString(AudioSourceType::CreateCubesSound), "CreateCubesSound");
    EXPECT_EQ(static_cast<int>(AudioSourceType::UniversalButtonSound), 3);
    EXPECT_EQ(ToString(AudioSourceType::FaildSound), "FaildSound");
    EXPECT_EQ(static_cast<int>(AudioSourceType::GetPaypalStar), 10);
    EXPECT_EQ(ParseAudioSourceType("GetCoin"), AudioSourceType::GetCoin);
    EXPECT_EQ(ParseAudioSourceType("Nothing"), std::nullopt);
    EXPECT_EQ(ToString(static_cast<AudioSourceType>(11)), "");
}

}  // namespace
