/*
 * Holds the sound device in use and finds clip files under the assets folder. Device() makes a
 * silent recorder when none is installed, so callers get a device at any time. UseMixer puts a
 * real mixer in its place or, when that fails, leaves a request that RetryMixer polls until an
 * open succeeds. Replacing or dropping the device raises a generation number, by which channels
 * notice that their ids belong to a device that is gone.
 */
#include "engine/audio/Audio.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

int g_generation = 0;

// A mixer asked for and not opened, and when it was last tried.
struct MixerWanted {
    bool waiting = false;
    double lastTry = 0;
    bool stamped = false;  // lastTry is on the caller's clock (set at the first RetryMixer)
};
MixerWanted g_wanted;

}  // namespace

AudioDevice& Audio::Device() {
    if (!Current()) {
        Current() = std::make_unique<RecordingAudioDevice>();
        ++g_generation;
    }
    return *Current();
}

bool Audio::UseMixer() {
    auto mixer = MixerAudioDevice::Open();
    if (!mixer) {
        UseRecorder();
        // Set after UseRecorder, which clears g_wanted; the other way round the retry would be
        // lost.
        g_wanted = {.waiting = true};
        return false;
    }
    Current() = std::move(mixer);
    ++g_generation;
    g_wanted = {};
    return true;
}

bool Audio::RetryMixer(double now, bool deviceAdded) {
    if (!g_wanted.waiting) return false;
    // The first call only starts the clock: stamped at 100, it tries again from 130 on, unless a
    // device was added.
    if (!g_wanted.stamped) {
        g_wanted.lastTry = now;
        g_wanted.stamped = true;
    }
    if (!deviceAdded && now - g_wanted.lastTry < kMixerRetry) return false;
    g_wanted.lastTry = now;
    auto mixer = MixerAudioDevice::Open(false);  // the first failure said why
    if (!mixer) return false;
    Current() = std::move(mixer);
    ++g_generation;
    g_wanted = {};
    Log::Info("Audio: a sound device opened; sound plays");
    return true;
}

RecordingAudioDevice& Audio::UseRecorder() {
    g_wanted = {};
    auto recorder = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice& result = *recorder;
    Current() = std::move(recorder);
    ++g_generation;
    return result;
}

RecordingAudioDevice* Audio::Recorder() { return dynamic_cast<RecordingAudioDevice*>(&Device()); }

void Audio::Shutdown() {
    g_wanted = {};
    Current().reset();
    ++g_generation;
}

int Audio::Generation() { return g_generation; }

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view resourcePath) {
    auto base = Application::AssetsPath() / "Resources" / std::string(resourcePath);
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        auto candidate = base;
        // Appends rather than replaces, so a dot in the name survives: "a.b" becomes "a.b.ogg".
        candidate += ext;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return std::make_shared<AudioClip>(AudioClip{std::string(resourcePath), candidate.string()});
    }
    Log::Error("Resources: cannot load \"{}\": no such sound", resourcePath);
    return nullptr;
}

}  // namespace engine
