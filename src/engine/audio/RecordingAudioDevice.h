#pragma once
// The silent device: plays nothing and records the requests, so headless runs and tests
// can check what a player would have heard. It also stands in for a mixer that cannot
// open, for the life of the process: only the latest `capacity` requests are kept (the
// counts of CountPlayed are kept for every clip), so memory stays flat however long it
// plays.

#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

enum class AudioAction { Play, Pause, Resume, Stop, Volume };

// What the silent device was asked to do, in order.
struct AudioRecord {
    AudioAction action = AudioAction::Play;
    AudioChannelKind kind = AudioChannelKind::Effects;
    int channel = 0;
    std::string clip;  // the channel's clip (resource path), empty if none
    bool loop = false;
    float volume = 1;
};

class RecordingAudioDevice final : public AudioDevice {
public:
    int OpenChannel(AudioChannelKind kind) override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

    static constexpr size_t DefaultCapacity = 1024;

    // The latest requests, oldest first.
    const std::deque<AudioRecord>& Records() const { return records_; }
    // The clips started with Play among the kept requests, in order (resource paths,
    // e.g. "Sound/UniversalButtonSound").
    std::vector<std::string> Played(AudioChannelKind kind) const;
    // How often the clip was started since the last Clear, also beyond the kept requests.
    int CountPlayed(std::string_view clip) const;
    void Clear();
    // At least 1; the oldest requests beyond it are dropped at once.
    void SetCapacity(size_t capacity);
    size_t Capacity() const { return capacity_; }

private:
    struct Channel {
        AudioChannelKind kind = AudioChannelKind::Effects;
        std::string clip;
        bool open = false, playing = false, paused = false;
    };
    void Record(AudioAction action, int channel, bool loop, float volume);
    std::vector<Channel> channels_;
    std::deque<AudioRecord> records_;
    std::map<std::string, int, std::less<>> playCounts_;  // one entry per clip ever played
    size_t capacity_ = DefaultCapacity;
};

}  // namespace engine
