#pragma once
// The game-server client's persistent host "VorFW": it runs the client's request
// routines, keeps the client's server clock ticking, and reports the app's errors,
// exceptions and assertions to the server (Network::SendErrorLog).
//
// Reporting never feeds itself: lines the client's own transport writes, and anything
// logged while a report is being sent, are not reported; the same message twice in a row
// is reported once; at most ReportLimiter::Limit reports go out a minute; the signing key
// is cut out of every report. Log messages arrive on any thread; each report is handed to
// the main thread through the engine's MainThreadQueue and sent where the queue is drained.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"
#include "framework/ReportLimiter.h"
#include "sdk/ServerClock.h"

namespace engine {
class Scene;
}

namespace VoreloFW {

class VorFW : public engine::Component {
public:
    static constexpr const char* NodeName = "VorFW";

    // The host, creating the node "VorFW" at the top of the scene when there is none or the
    // one there is no longer active.
    static VorFW& Create(engine::Scene& scene);
    static VorFW* Instance();  // null until created, and after it is destroyed

    // While one lives on a thread, what that thread logs is not reported.
    struct Quiet {
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };
    static bool IsQuiet();

    // The report of one log message (the forwarding steps without the sending), or
    // nothing for a message that is not reported. Remembers it as the previous message.
    std::optional<std::string> Report(const engine::LogLevel level, const std::string& text, std::string stackTrace);
    // The frame's duration on the clock (see ServerClock) of Network's cursertime.
    void Tick(float deltaTime);
    // Sends one report handed over, within the cap; `now` in seconds of real time.
    void SendReport(std::string report, double now);

    bool sendStackTrace = true;
    std::string lastText, lastStackTrace;
    engine::LogLevel lastType = engine::LogLevel::Info;
    VoreloSDK::ServerClock clock;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLog(const engine::LogMessage& message);

    std::mutex mutex_;  // guards the last message and the counts of reports handed over
    int handedOver_ = 0;         // posted and not sent yet
    std::int64_t overflow_ = 0;  // reports that found a minute's worth handed over already
    std::shared_ptr<engine::MainThreadQueue> queue_;  // the host's engine's, set in Awake
    engine::Ref<VorFW> self_;
    ReportLimiter limiter_;
    engine::Log::ListenerId listener_ = 0;
};

}  // namespace VoreloFW
