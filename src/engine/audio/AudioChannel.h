#pragma once
// One sound channel as a sound source uses it: a clip, volume, loop, and the play, pause,
// resume and stop verbs. A channel without a clip plays nothing.

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioChannel {
public:
    explicit AudioChannel(AudioChannelKind kind) : kind_(kind) {}
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    AudioChannelKind Kind() const { return kind_; }
    // Stops and reopens as the other kind (a template may turn a source into a music source).
    void SetKind(AudioChannelKind kind);

    void Play();    // from the start
    void Pause();
    void Resume();  // a paused clip goes on where it stopped
    void Stop();
    bool IsPlaying() const;

private:
    int Channel();

    AudioChannelKind kind_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    int channel_ = -1;
    int generation_ = -1;
};

}  // namespace engine
