/*
 * Keeps a small playing and paused state for each channel and logs the requests made on it,
 * without making a sound. The verbs update the state first and then call Record, which copies the
 * channel's kind and clip into the log. Play counts live apart from the log, so trimming old
 * entries leaves them intact.
 */
#include <algorithm>

#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

int RecordingAudioDevice::OpenChannel(AudioChannelKind kind) {
    channels_.push_back({kind, {}, true, false, false});
    return static_cast<int>(channels_.size()) - 1;
}

void RecordingAudioDevice::CloseChannel(int channel) {
    // Resets the slot but keeps it in the vector, so the ids of other channels stay valid.
    if (channel >= 0 && channel < int(channels_.size())) channels_[size_t(channel)] = {};
}

void RecordingAudioDevice::Record(AudioAction action, int channel, bool loop, float volume) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    const Channel& c = channels_[size_t(channel)];
    // Counts under the channel's clip, so Play must store the new name before it calls Record.
    if (action == AudioAction::Play) {
        auto it = playCounts_.find(c.clip);
        if (it == playCounts_.end()) it = playCounts_.emplace(c.clip, 0).first;
        ++it->second;
    }
    records_.push_back({action, c.kind, channel, c.clip, loop, volume});
    while (records_.size() > capacity_) records_.pop_front();
}

void RecordingAudioDevice::Clear() {
    records_.clear();
    playCounts_.clear();
}

void RecordingAudioDevice::SetCapacity(size_t capacity) {
    // With a floor of 1 the newest request is still there to read after Record has trimmed the
    // log.
    capacity_ = std::max<size_t>(capacity, 1);
    while (records_.size() > capacity_) records_.pop_front();
}

void RecordingAudioDevice::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    Channel& c = channels_[size_t(channel)];
    c.clip = clip.name;
    c.playing = true;
    c.paused = false;
    Record(AudioAction::Play, channel, loop, volume);
}

void RecordingAudioDevice::Pause(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    // Pausing an idle channel changes no state, yet the request is recorded all the same.
    if (channels_[size_t(channel)].playing) channels_[size_t(channel)].paused = true;
    Record(AudioAction::Pause, channel, false, 0);
}

void RecordingAudioDevice::Resume(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    channels_[size_t(channel)].paused = false;
    Record(AudioAction::Resume, channel, false, 0);
}

void RecordingAudioDevice::Stop(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    channels_[size_t(channel)].playing = false;
    channels_[size_t(channel)].paused = false;
    Record(AudioAction::Stop, channel, false, 0);
}

void RecordingAudioDevice::SetVolume(int channel, float volume) { Record(AudioAction::Volume, channel, false, volume); }

// Clips have no length here: even one that does not loop counts as playing until it is paused,
// stopped or its channel closed.
bool RecordingAudioDevice::IsPlaying(int channel) const {
    if (channel < 0 || channel >= int(channels_.size())) return false;
    return channels_[size_t(channel)].playing && !channels_[size_t(channel)].paused;
}

std::vector<std::string> RecordingAudioDevice::Played(AudioChannelKind kind) const {
    std::vector<std::string> clips;
    for (const auto& r : records_)
        if (r.action == AudioAction::Play && r.kind == kind) clips.push_back(r.clip);
    return clips;
}

// Covers plays already trimmed from the log, which Played no longer lists. A clip without an entry
// gives 0.
int RecordingAudioDevice::CountPlayed(std::string_view clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

}  // namespace engine
