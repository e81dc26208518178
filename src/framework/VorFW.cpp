/*
 * Turns log messages into reports and moves the server clock on each frame. OnLog runs on the
 * thread that logged: it builds the report under the mutex and posts it. SendReport runs where the
 * queue is drained, applies the cap and passes the text to Network. The two share handedOver_ and
 * overflow_, while limiter_ is used by SendReport alone.
 */
#include "framework/VorFW.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/Config.h"
#include "framework/FrameworkState.h"
#include "framework/Network.h"

namespace VoreloFW {
namespace {

// A counter, not a flag, so that the end of an inner Quiet leaves the outer one in force.
thread_local int quietDepth = 0;

std::string GraphicsDeviceName() { return engine::Application::IsHeadless() ? "none (headless)" : "SDL2 renderer"; }

std::string DeviceHeader() {
    return fmt::format("deviceName: {0}\ndeviceModel: {1}\noperatingSystem:{2}\ngraphicsDeviceName: {3}\n",
                       engine::Application::DeviceName(), engine::Application::DeviceModel(),
                       engine::Application::OperatingSystem(), GraphicsDeviceName());
}

// A log line may quote a settings text or a request; the key must not travel with it.
std::string WithoutKey(std::string text) {
    const std::string& key = Config::Key();
    // An empty key would be found at every position, so it must not reach the loop.
    if (key.empty()) return text;
    // The search goes on behind the three asterisks, so the loop ends even if the key itself
    // consists of asterisks.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 3)) text.replace(at, key.size(), "***");
    return text;
}

}  // namespace

VorFW::Quiet::Quiet() { ++quietDepth; }
VorFW::Quiet::~Quiet() { --quietDepth; }
bool VorFW::IsQuiet() { return quietDepth > 0; }

VorFW& VorFW::Create(engine::Scene& scene) {
    VorFW*& host = FrameworkState::Current().host;
    // An inactive host is replaced, not destroyed, which is why OnDestroy clears the pointer only
    // if it still points to itself.
    if (host && host->node() && host->node()->ActiveInHierarchy()) return *host;
    host = scene.CreateNode(NodeName)->AddComponent<VorFW>();
    return *host;
}

VorFW* VorFW::Instance() { return FrameworkState::Current().host; }

void VorFW::Awake() {
    // The queue and the self reference are set before the listener is added, because another
    // thread may log at once and OnLog uses both.
    queue_ = engine::MainThreadQueue::Current();
    self_ = SelfRef<VorFW>();
    listener_ = engine::Log::AddListener([this](const engine::LogMessage& message) { OnLog(message); });
}

void VorFW::OnDestroy() {
    engine::Log::RemoveListener(listener_);
    if (VorFW*& host = FrameworkState::Current().host; host == this) host = nullptr;
}

void VorFW::Update() {
    Tick(engine::Time::DeltaTime());
}

void VorFW::Tick(float deltaTime) { clock.Tick(deltaTime, Network::instance().cursertime); }

std::optional<std::string> VorFW::Report(const engine::LogLevel level, const std::string& text, std::string stackTrace) {
    if (text.empty() && stackTrace.empty()) return std::nullopt;
    // Compared before the stack trace may be cleared below. Info and warning lines are remembered
    // too, so the same error with one of them in between is reported twice.
    if (text == lastText && stackTrace == lastStackTrace && level == lastType) return std::nullopt;
    lastText = text;
    lastStackTrace = stackTrace;
    lastType = level;
    if (!sendStackTrace) stackTrace.clear();
    switch (level) {
        case engine::LogLevel::Error:
            return fmt::format("{0}\nError: {1}\nstack trace: {2}", DeviceHeader(), text, stackTrace);
        case engine::LogLevel::Exception:
            return fmt::format("{0}\nException: {1}\nstack trace: {2}", DeviceHeader(), text, stackTrace);
        case engine::LogLevel::Assert:
            return fmt::format("Assert: {0}\nstack trace: {1}", text, stackTrace);
        case engine::LogLevel::Info:
        case engine::LogLevel::Warning:
            break;
    }
    return std::nullopt;
}

void VorFW::OnLog(const engine::LogMessage& message) {
    if (IsQuiet()) return;
    std::optional<std::string> report;
    {
        std::lock_guard lock(mutex_);
        report = Report(message.level, message.text, message.stackTrace);
        if (!report) return;
        // Between two drains a loop can log far more than a minute's reports: hand over only those.
        if (handedOver_ >= ReportLimiter::Limit) {
            ++overflow_;
            return;
        }
        ++handedOver_;
    }
    // Posted after the lock is released. The host is looked up when the post runs, and the report
    // is dropped if it is gone.
    queue_->Post([self = self_, report = std::move(*report)]() mutable {
        if (auto* host = self.Get()) host->SendReport(std::move(report), engine::Time::RealtimeSinceStartup());
    });
}

void VorFW::SendReport(std::string report, double now) {
    std::int64_t overflow = 0;
    {
        std::lock_guard lock(mutex_);
        // With 35 different errors before a drain, 30 are posted and 5 counted as overflow. The
        // 30th send brings this to 0 and takes the 5, which are held back for a later report's
        // text.
        if (handedOver_ > 0) --handedOver_;
        // Those that found the hand-over full were logged after every report in it.
        if (handedOver_ == 0) overflow = std::exchange(overflow_, 0);
    }
    Quiet quiet;  // whatever sending logs is the client's own business
    if (limiter_.Allow(now)) {
        if (auto held = limiter_.TakeHeldBack())
            report += fmt::format("\n({} more reports were not sent: at most {} a minute)", held, ReportLimiter::Limit);
        Network::instance().SendErrorLog(WithoutKey(std::move(report)));
    }
    limiter_.HoldBack(overflow);  // the next report that goes out tells of them
}

}  // namespace VoreloFW
