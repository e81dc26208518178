/*
 * Reads a source's settings and combines volume with mute before its channel sees them. The volume
 * asked for stays in volume_ while muted, so unmuting brings it back. Awake starts the clip if
 * playOnAwake is set.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/audio/Audio.h"
#include "engine/SettingsReader.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    channel_.SetVolume(mute_ ? 0 : volume_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    channel_.SetVolume(mute_ ? 0 : volume_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "AudioSource");
    AudioChannelKind kind = channel_.Kind();
    read.ReadEnum("kind", kind, {{"Music", AudioChannelKind::Music}, {"Effects", AudioChannelKind::Effects}});
    channel_.SetKind(kind);
    std::string clip;
    read.Read("clip", clip);
    if (!clip.empty()) SetClip(Audio::LoadClip(clip));
    float volume = volume_;
    read.Read("volume", volume);
    bool loop = channel_.Loop();
    read.Read("loop", loop);
    SetLoop(loop);
    read.Read("mute", mute_);
    read.Read("playOnAwake", playOnAwake);
    // Comes last, once the kind and mute_ are settled: the channel then opens as the right kind,
    // with volume 0 if muted.
    SetVolume(volume);
}

}  // namespace engine
