#pragma once
// The silent device: plays nothing and records every request, so headless runs and tests
// can check what a player would have heard.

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

    const std::vector<AudioRecord>& Records() const { return records_; }
    // The clips started with Play, in order (resource paths, e.g. "Sound/UniversalButtonSound").
    std::vector<std::string> Played(AudioChannelKind kind) const;
    int CountPlayed(std::string_view clip) const;
    void Clear() { records_.clear(); }

private:
    struct Channel {
        AudioChannelKind kind = AudioChannelKind::Effects;
        std::string clip;
        bool open = false, playing = false, paused = false;
    };
    void Record(AudioAction action, int channel, bool loop, float volume);
    std::vector<Channel> channels_;
    std::vector<AudioRecord> records_;
};

}  // namespace engine
