// One signed post to the reference server on loopback and its verified reply, the main
// loop stepping frames (headless, nothing drawn) until the callback has run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "server/SdkServer.h"
#include "sdk/Config.h"
#include "sdk/Http.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloApp.h"
#include "sdk/VoreloSettings.h"

namespace {

void BM_PostRoundTrip(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("morvanta-post-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    server::ServerOptions options;
    options.sdkKey = "bench-key";
    options.log = [](std::string_view) {};
    {
        server::SdkServer reference(options, server::OpenSqliteStorage(folder / "server.db"));
        reference.Start();
        VoreloSDK::VoreloSettings::Instance().andAdjustToken = "bench-key";
        VoreloSDK::Config::SetServerUrlOverride(reference.Url());
        engine::Engine engine;
        VoreloSDK::VorSDK::Create(engine.GetScene());
        auto& http = VoreloSDK::Http::instance();
        std::int64_t frames = 0, failures = 0;
        for (auto _ : state) {
            auto time = VoreloSDK::VoreloApp::RequestTime();
            auto url = VoreloSDK::Config::getdate() + http.Form_to_Http({{"time", std::to_string(time)}, {"uid", "u"}});
            bool done = false;
            http.Post(url, time, std::nullopt, [&](bool ok, const std::optional<nlohmann::json>& reply) {
                done = true;
                failures += !(ok && reply);
            });
            for (int i = 0; i < 100000 && !done; ++i, ++frames) engine.Step();
        }
        state.counters["frames_per_post"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
        state.counters["failures"] = static_cast<double>(failures);
        VoreloSDK::Config::SetServerUrlOverride("");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PostRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
