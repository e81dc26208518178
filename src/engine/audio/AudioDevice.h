#pragma once
// Where sound goes: SDL2_mixer in a windowed game, or a silent device that records what
// would have played (headless runs and tests). Channels are opened by sound sources;
// music channels stream their clip, effect channels play decoded clips.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioChannelKind { Music, Effects };

// A sound resource ("Sound/UniversalButtonSound" -> assets/Resources/Sound/UniversalButtonSound.ogg/.wav/.mp3).
struct AudioClip {
    std::string name;  // the resource path
    std::string file;  // the file found for it
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int OpenChannel(AudioChannelKind kind) = 0;
    virtual void CloseChannel(int channel) = 0;
    virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Everything silent, whatever the channels' volumes (a minimised window), and back.
    virtual void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }

protected:
    bool muted_ = false;
};

}  // namespace engine
