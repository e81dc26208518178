#pragma once
// A fake game server on 127.0.0.1 for the game-server client's tests, reached through the
// client's own address scheme: the settings' domain is "localhost:<port>", so every host
// ("api.morvanta.localhost", "s4.morvanta.localhost"...) lands here. Each endpoint answers
// what the test sets, signed with the request's time; requests are kept with their host
// and whether their signature held.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../sdk/LoopbackServers.h"
#include "../sdk/SdkTestSupport.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/ScriptRunner.h"
#include "framework/Network.h"
#include "framework/VorFW.h"
#include "framework/VorFWSettings.h"
#include "net/FormEncoding.h"
#include "net/Signing.h"

namespace fwtest {

inline constexpr const char* Key = "fw-key";

struct Seen {
    std::string host, path, act;
    std::map<std::string, std::string> query;
    net::FormFields body;
    bool signedOk = false;
    std::string Param(const std::string& name) const {
        auto found = query.find(name);
        return found == query.end() ? std::string("<absent>") : found->second;
    }
    std::string BodyField(const std::string& name) const {
        for (auto& [field, value] : body)
            if (field == name) return value;
        return "<absent>";
    }
};

class FakeGameServer {
public:
    // The payload for path + "?" + act ("/user.html?login"); an endpoint without one answers 404.
    using Answer = std::function<std::string(const Seen&)>;

    FakeGameServer() : FakeGameServer(std::make_unique<sdktest::LoopbackHttp>()) {}
    // Over https, with a certificate file and its key file.
    FakeGameServer(const std::string& certFile, const std::string& keyFile)
        : FakeGameServer(std::make_unique<sdktest::LoopbackHttp>(certFile, keyFile)) {}

    void On(const std::string& endpoint, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[endpoint] = std::move(answer);
        unsigned_.erase(endpoint);
    }
    void On(const std::string& endpoint, const std::string& payload) {
        On(endpoint, [payload](const Seen&) { return payload; });
    }
    // A reply sent as it is, not signed (a tampered or foreign answer).
    void OnUnsigned(const std::string& endpoint, std::string text) {
        On(endpoint, std::move(text));
        std::lock_guard lock(mutex_);
        unsigned_.insert(endpoint);
    }
    // A file for downloads, by path.
    void File(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<Seen> Requests(const std::string& endpoint) {
        std::vector<Seen> matching;
        for (auto& seen : Requests())
            if (seen.path + "?" + seen.act == endpoint) matching.push_back(seen);
        return matching;
    }
    std::string Url() const { return http_->Url(); }
    std::string Port() const {
        auto url = http_->Url();
        auto colon = url.rfind(':');
        return url.substr(colon + 1, url.size() - colon - 2);
    }

private:
    explicit FakeGameServer(std::unique_ptr<sdktest::LoopbackHttp> http) : http_(std::move(http)) {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
        http_->server.Post(".*", handle);
        http_->server.Get(".*", handle);
        http_->Start();
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        Seen seen;
        seen.host = request.get_header_value("Host");
        seen.path = request.path;
        auto question = request.target.find('?');
        net::FormFields fields;
        if (question != std::string::npos) fields = net::ParseForm(request.target.substr(question + 1));
        for (auto& [name, value] : fields) seen.query[name] = value;
        seen.act = seen.Param("act") == "<absent>" ? "" : seen.Param("act");
        seen.body = net::ParseForm(request.body);
        // The save and the player's credential travel in the body but are signed in their
        // sorted place.
        auto signedFields = fields;
        for (auto& field : seen.body)
            if (field.first == "gamedata_data" || field.first == "t") signedFields.push_back(field);
        seen.signedOk = net::VerifyFields(signedFields, Key, {"act", "sip"});
        std::lock_guard lock(mutex_);
        requests_.push_back(seen);
        if (auto file = files_.find(seen.path); file != files_.end()) {
            response.set_content(file->second, "application/octet-stream");
            return;
        }
        auto answer = answers_.find(seen.path + "?" + seen.act);
        if (answer == answers_.end()) {
            response.status = 404;
            return;
        }
        std::int64_t time = 0;
        try {
            time = std::stoll(seen.Param("time"));
        } catch (const std::exception&) {
        }
        std::string payload = answer->second(seen);
        response.set_content(unsigned_.contains(answer->first) ? payload : net::SignText(payload, time, Key), "text/plain");
    }

    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::set<std::string> unsigned_;
    std::map<std::string, std::string> files_;
    std::vector<Seen> requests_;
    std::unique_ptr<sdktest::LoopbackHttp> http_;  // last: stopped before what its handlers use is destroyed
};

// A scene's lines, one a line, for a failure message (gtest cuts a printed list short).
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// Runs a script to its end, bounded in frames; the number of failing steps.
inline int RunScript(engine::Engine& engine, engine::ScriptRunner& runner, int maxFrames = 60 * 300) {
    for (int frames = 0; frames < maxFrames && !runner.Finished(); ++frames) {
        runner.Tick();
        if (runner.Finished()) break;
        engine.Step();
    }
    return runner.Failures();
}

struct Calls {
    int count = 0;
    bool ok = false;
    VoreloFW::Network::Reply reply;
    VoreloFW::Network::Callback Json() {
        return [this](bool success, const VoreloFW::Network::Reply& r) {
            ++count;
            ok = success;
            reply = r;
        };
    }
    std::int64_t ErrorCode() const { return reply ? reply->value("errorcode", 0) : 0; }
};

// The game's screen manager drains the engine's main-thread queue each frame (the host's
// error reports travel there); the framework's tests have no screens, so this stands in.
class QueueDrain : public engine::Component {
protected:
    void Update() override { engine::MainThreadQueue::Current()->RunCallbacks(5); }
};

class FrameworkTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        auto& settings = VoreloFW::VorFWSettings::Instance();
        settings.key = Key;
        settings.网络模块默认超时秒数 = 1;
        settings.正式服服务器域名 = "localhost:" + server.Port();
        settings.sdkServer = server.Url();
        engine_.emplace();
        VoreloFW::VorFW::Create(engine_->GetScene());
        engine_->GetScene().CreateNode("QueueDrain")->AddComponent<QueueDrain>();
    }
    void TearDown() override {
        engine_.reset();
        SdkTest::TearDown();
    }

    // The script runner's failure lines, for a failure message.
    std::string ScriptFailures() {
        std::vector<std::string> failures;
        for (auto& line : Lines())
            if (line.starts_with("Script: ")) failures.push_back(line);
        return Joined(failures);
    }
    static VoreloFW::Network& net() { return VoreloFW::Network::instance(); }
    template <class F>
    bool StepUntil(F done) { return sdktest::StepUntil(*engine_, done); }
    // Until no request of the client is in flight.
    bool Settle() { return StepUntil([] { return net().InFlight() == 0; }); }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }

    // Account, server list and server login against the fake server, as a player would.
    void LogIn(const std::string& scode = "s1") {
        server.On("/servers.html?serlist2", "{'code':1,'list':[{'code':'" + scode + "','ip':'10.0.0.9','id':'9'}]}");
        server.On("/server.html?login", "{'code':1,'uid':'77','secret':'sec','nickname':'Ann'}");
        net().userdata.username = "ann";
        Calls list, login;
        net().GetServerList(list.Json());
        ASSERT_TRUE(StepUntil([&] { return list.count == 1; }));
        net().Login_Server(scode, login.Json());
        ASSERT_TRUE(StepUntil([&] { return login.count == 1; }));
        ASSERT_TRUE(login.ok);
    }

    FakeGameServer server;
    std::optional<engine::Engine> engine_;
};

}  // namespace fwtest
