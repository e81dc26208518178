#pragma once
// The sound player: one channel for background music, one for effects (a new effect
// replaces the one playing). Effects are "Sound/" + an AudioSourceType member name;
// tracks are "Sound/BGM1" to "Sound/BGM5". It enters itself into the screen manager
// when it starts.
//
// Template settings: "BGAudioSource", "OtherAudioSource" (node paths of nodes with an
// AudioSource). Without them it makes its own: a looping music source and an effects source.

#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/AudioSourceType.h"

namespace engine {
class AudioSource;
}

class AudioController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> BGAudioSource;
    engine::Ref<engine::AudioSource> OtherAudioSource;

    void SetPlaySource(AudioSourceType type);
    void SetPlaySourceByName(std::string_view name);
    void RandomPlayBgm();
    void IsLoopSource(bool loop);
    void SetStopSource();
    void PlayBGSource();

    // "BGM{0}" with the track number in its place.
    static constexpr std::string_view BgmFormat = "BGM{0}";
    static constexpr int FirstTrack = 1, LastTrack = 5;

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::AudioSource* Effects();
    engine::AudioSource* Music();
};
