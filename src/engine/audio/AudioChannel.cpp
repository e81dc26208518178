/*
 * Opens a device channel on first need and passes the playback verbs to it. The stored id counts
 * only while the stored generation matches the current one; after a device swap, the next call to
 * Channel() opens one on the new device.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

AudioChannel::~AudioChannel() {
    if (channel_ >= 0 && generation_ == Audio::Generation()) Audio::Device().CloseChannel(channel_);
}

int AudioChannel::Channel() {
    if (channel_ < 0 || generation_ != Audio::Generation()) {
        channel_ = Audio::Device().OpenChannel(kind_);
        // Read after Device(), which may create a device and raise the generation; an earlier
        // reading would be stale at once.
        generation_ = Audio::Generation();
    }
    return channel_;
}

void AudioChannel::SetKind(AudioChannelKind kind) {
    if (kind == kind_) return;
    if (channel_ >= 0 && generation_ == Audio::Generation()) Audio::Device().CloseChannel(channel_);
    channel_ = -1;
    kind_ = kind;
}

void AudioChannel::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Device().SetVolume(Channel(), volume_);
}

void AudioChannel::Play() {
    if (!clip_) return;
    Audio::Device().Play(Channel(), *clip_, loop_, volume_);
}

void AudioChannel::Pause() { Audio::Device().Pause(Channel()); }
void AudioChannel::Resume() { Audio::Device().Resume(Channel()); }
void AudioChannel::Stop() { Audio::Device().Stop(Channel()); }

bool AudioChannel::IsPlaying() const {
    return channel_ >= 0 && generation_ == Audio::Generation() && Audio::Device().IsPlaying(channel_);
}

}  // namespace engine
