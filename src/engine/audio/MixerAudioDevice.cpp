/*
 * Plays sound by mapping channel ids, which are indexes into channels_, to SDL2_mixer. An effects
 * channel gets a mixer channel of its own, and decoded chunks are shared through chunks_. Music
 * channels share the single music stream: the last one to call Play owns it, and pause, resume,
 * stop and volume requests from the others have no effect on it. A device exists only once Open
 * has succeeded, and the destructor undoes those steps in reverse order.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace engine {
namespace {

// Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6, which gives 90 where plain truncation
// would give 89.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(bool logFailure) {
    // Remembered so that only a subsystem started here is shut down again; one that was already
    // running belongs to other code.
    const bool started = !SDL_WasInit(SDL_INIT_AUDIO);
    if (started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (logFailure) Log::Warning("Audio: no sound device ({}); sound is silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (logFailure) Log::Warning("Audio: cannot open the mixer ({}); sound is silent", Mix_GetError());
        // A live audio subsystem keeps probing for devices many times a second; off, it
        // costs nothing until the next try.
        Mix_Quit();
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    auto device = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
    device->startedAudio_ = started;
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback halts before the music and chunks are freed, and both are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::OpenChannel(AudioChannelKind kind) {
    Channel channel{kind, -1, true};
    if (kind == AudioChannelKind::Effects) {
        // Passing -1 only asks for the count. With 16 allocated, mixer channel 16 does not exist
        // yet, so the number grows to 24.
        if (nextMixChannel_ >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(nextMixChannel_ + 8);
        channel.mixChannel = nextMixChannel_++;
    }
    channels_.push_back(channel);
    return static_cast<int>(channels_.size()) - 1;
}

void MixerAudioDevice::CloseChannel(int channel) {
    Stop(channel);
    // The slot stays, since erasing it would shift the ids of later channels; Play refuses it from
    // now on.
    if (channel >= 0 && channel < int(channels_.size())) channels_[size_t(channel)].open = false;
}

Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) Log::Error("Audio: cannot decode \"{}\": {}", clip.file, Mix_GetError());
    // A failed decode is stored as null too, so later plays neither read the file nor log the
    // error again.
    chunks_[clip.file] = chunk;
    return chunk;
}

void MixerAudioDevice::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    if (channel < 0 || channel >= int(channels_.size()) || !channels_[size_t(channel)].open) return;
    const Channel& c = channels_[size_t(channel)];
    if (c.kind == AudioChannelKind::Effects) {
        if (Mix_Chunk* chunk = Chunk(clip)) {
            Mix_Volume(c.mixChannel, MixVolume(volume));
            Mix_PlayChannel(c.mixChannel, chunk, loop ? -1 : 0);
        }
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(clip.file.c_str());
    // Ownership moves even if the load failed: the old track is already freed, so its channel has
    // nothing left to control.
    musicOwner_ = channel;
    if (!music_) {
        Log::Error("Audio: cannot decode \"{}\": {}", clip.file, Mix_GetError());
        return;
    }
    // Kept even while muted, so that a track started in silence gets its level when
    // SetMuted(false) comes.
    musicVolume_ = volume;
    Mix_VolumeMusic(muted_ ? 0 : MixVolume(volume));
    // The counts differ from Mix_PlayChannel: there 0 extra loops means one pass, here 1 means one
    // pass. In both, -1 repeats without end.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudioDevice::Pause(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    const Channel& c = channels_[size_t(channel)];
    if (c.kind == AudioChannelKind::Effects) Mix_Pause(c.mixChannel);
    else if (OwnsMusic(channel)) Mix_PauseMusic();
}

void MixerAudioDevice::Resume(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    const Channel& c = channels_[size_t(channel)];
    if (c.kind == AudioChannelKind::Effects) Mix_Resume(c.mixChannel);
    else if (OwnsMusic(channel)) Mix_ResumeMusic();
}

void MixerAudioDevice::Stop(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    const Channel& c = channels_[size_t(channel)];
    if (c.kind == AudioChannelKind::Effects) Mix_HaltChannel(c.mixChannel);
    else if (OwnsMusic(channel)) Mix_HaltMusic();
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    const Channel& c = channels_[size_t(channel)];
    if (c.kind == AudioChannelKind::Effects) Mix_Volume(c.mixChannel, MixVolume(volume));
    else if (OwnsMusic(channel)) {
        musicVolume_ = volume;
        Mix_VolumeMusic(muted_ ? 0 : MixVolume(volume));
    }
}

// The master volume scales every effect channel; music has a volume of its own.
void MixerAudioDevice::SetMuted(bool muted) {
    AudioDevice::SetMuted(muted);
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    Mix_VolumeMusic(muted ? 0 : MixVolume(musicVolume_));
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    if (channel < 0 || channel >= int(channels_.size())) return false;
    const Channel& c = channels_[size_t(channel)];
    // Mix_Playing counts a paused channel as playing, hence the second test.
    if (c.kind == AudioChannelKind::Effects) return Mix_Playing(c.mixChannel) && !Mix_Paused(c.mixChannel);
    return OwnsMusic(channel) && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace engine
