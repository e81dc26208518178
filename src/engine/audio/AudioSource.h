#pragma once
// A sound source on a node: one channel of the sound device with its clip.
//
// Template settings: "clip" (resource path, e.g. "Sound/BGM1"), "kind" ("Music" streams,
// "Effects"), "volume", "loop", "mute", "playOnAwake".

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioChannel.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioChannelKind kind) : channel_(kind) {}
    void SetKind(AudioChannelKind kind) { channel_.SetKind(kind); }

    const std::shared_ptr<AudioClip>& Clip() const { return channel_.Clip(); }
    void SetClip(std::shared_ptr<AudioClip> clip) { channel_.SetClip(std::move(clip)); }
    float Volume() const { return channel_.Volume(); }
    void SetVolume(float volume);
    bool Loop() const { return channel_.Loop(); }
    void SetLoop(bool loop) { channel_.SetLoop(loop); }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake = false;
    AudioChannelKind Kind() const { return channel_.Kind(); }

    void Play() { channel_.Play(); }
    void Pause() { channel_.Pause(); }
    void UnPause() { channel_.Resume(); }
    void Stop() { channel_.Stop(); }
    bool IsPlaying() const { return channel_.IsPlaying(); }
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void Awake() override;
    void OnDisable() override { channel_.Stop(); }

private:
    AudioChannel channel_{AudioChannelKind::Effects};
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace engine
