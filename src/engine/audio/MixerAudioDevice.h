#pragma once
// Sound through SDL2_mixer: one streamed music track at a time, effects on mixer channels.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the audio device; null (logged, if asked) when there is none, with SDL's
    // audio subsystem shut again.
    static std::unique_ptr<MixerAudioDevice> Open(bool logFailure = true);
    ~MixerAudioDevice() override;

    int OpenChannel(AudioChannelKind kind) override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void SetMuted(bool muted) override;

private:
    MixerAudioDevice() = default;
    struct Channel {
        AudioChannelKind kind = AudioChannelKind::Effects;
        int mixChannel = -1;  // effects only
        bool open = false;
    };
    Mix_Chunk* Chunk(const AudioClip& clip);
    bool OwnsMusic(int channel) const { return musicOwner_ == channel; }

    std::vector<Channel> channels_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    int musicOwner_ = -1;
    float musicVolume_ = 1;  // as asked; silent while muted
    int nextMixChannel_ = 0;
    bool startedAudio_ = false;  // SDL's audio subsystem was started for this device
};

}  // namespace engine
