#pragma once
// The sound device in use and clip loading by resource path.

#include <memory>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class RecordingAudioDevice;

class Audio {
public:
    // The device in use; a recording device until another is installed.
    static AudioDevice& Device();
    // Opens SDL2_mixer; on failure (no sound card) keeps the silent device, says so, and
    // leaves SDL's audio off until a retry.
    static bool UseMixer();
    // Where the mixer was asked for but none opened: tries again when `now` (seconds on
    // any steady clock) is kMixerRetry past the last try, or at once when a device was
    // added. True when the mixer opened now. Cheap when there is nothing to do.
    static bool RetryMixer(double now, bool deviceAdded = false);
    static constexpr double kMixerRetry = 30.0;
    static RecordingAudioDevice& UseRecorder();
    // The silent device if it is the one in use, else null.
    static RecordingAudioDevice* Recorder();
    static void Shutdown();
    // Changes whenever the device is replaced; channels reopen on the new one.
    static int Generation();

    // Finds the clip's file; a missing resource logs one error and yields null.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view resourcePath);
};

}  // namespace engine
