/*
 * Plays background music and effects through two audio sources, each holding one clip at a time.
 * Configure can take the sources from template nodes, Awake makes those still absent, and Start
 * hands the controller to the screen manager. The playing methods build a resource path under
 * "Sound/", load the clip and do nothing when their source is gone.
 */
#include "ui/AudioController.h"

#include <string>

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SettingsReader.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "ui/UIManager.h"

namespace {

// A null node and a node without an AudioSource both give an empty reference, which Awake later
// fills with a source of its own.
engine::Ref<engine::AudioSource> SourceAt(engine::Node* node) {
    auto* source = node ? node->GetComponent<engine::AudioSource>() : nullptr;
    return source ? source->SelfRef<engine::AudioSource>() : engine::Ref<engine::AudioSource>();
}

}  // namespace

void AudioController::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Component::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "AudioController");
    if (read.Has("BGAudioSource")) BGAudioSource = SourceAt(read.FindNode("BGAudioSource"));
    if (read.Has("OtherAudioSource")) OtherAudioSource = SourceAt(read.FindNode("OtherAudioSource"));
}

void AudioController::Awake() {
    // Only an empty reference is filled, so a source found by Configure keeps its own settings,
    // looping included.
    if (!BGAudioSource) {
        auto* music = GetNode().AddChild("BGAudioSource")->AddComponent<engine::AudioSource>(engine::AudioChannelKind::Music);
        music->SetLoop(true);
        BGAudioSource = music->SelfRef<engine::AudioSource>();
    }
    if (!OtherAudioSource) {
        auto* effects = GetNode().AddChild("OtherAudioSource")->AddComponent<engine::AudioSource>();
        OtherAudioSource = effects->SelfRef<engine::AudioSource>();
    }
}

void AudioController::Start() {
    if (UIManager* manager = UIManager::Instance()) manager->audioController = SelfRef<AudioController>();
}

engine::AudioSource* AudioController::Effects() { return OtherAudioSource.Get(); }
engine::AudioSource* AudioController::Music() { return BGAudioSource.Get(); }

// The enumerator's name is the resource name: value 3 becomes "UniversalButtonSound" and loads
// "Sound/UniversalButtonSound".
void AudioController::SetPlaySource(AudioSourceType type) { SetPlaySourceByName(ToString(type)); }

void AudioController::SetPlaySourceByName(std::string_view name) {
    engine::AudioSource* effects = Effects();
    if (!effects) return;
    auto clip = engine::Audio::LoadClip("Sound/" + std::string(name));
    // A missing sound leaves the channel without a clip: the old effect stops, nothing plays.
    effects->SetClip(clip);
    if (clip) effects->Play();
    else effects->Stop();
}

void AudioController::RandomPlayBgm() {
    engine::AudioSource* music = Music();
    if (!music) return;
    // The upper bound is exclusive: Range(1, 6) draws 1 to 5, and a 3 loads "Sound/BGM3".
    int track = engine::Random::Shared().Range(FirstTrack, LastTrack + 1);
    // Stopping before the load silences the old track even when the new clip is missing.
    music->Stop();
    auto clip = engine::Audio::LoadClip("Sound/" + fmt::format(fmt::runtime(BgmFormat), track));
    music->SetClip(clip);
    if (clip) music->Play();
}

// Sets the loop flag of the effects source, not a query; the music source is untouched.
void AudioController::IsLoopSource(bool loop) {
    if (engine::AudioSource* effects = Effects()) effects->SetLoop(loop);
}

void AudioController::SetStopSource() {
    if (engine::AudioSource* effects = Effects()) effects->Stop();
}

// Plays the clip the music source already holds; choosing a track is RandomPlayBgm's work.
void AudioController::PlayBGSource() {
    if (engine::AudioSource* music = Music()) music->Play();
}
