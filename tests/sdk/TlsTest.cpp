// The client against real TLS servers on loopback, with certificates made for the run: a
// server whose chain ends in the configured CA is trusted; an unknown issuer, a self-signed
// certificate, another name, or a CA the settings do not give is refused with a log line,
// before the request is sent; nothing is ever retried over plain http.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "../TempFolder.h"
#include "../TestCertificates.h"
#include "LoopbackServers.h"
#include "SdkTestSupport.h"
#include "engine/Engine.h"
#include "net/Signing.h"
#include "sdk/Http.h"
#include "sdk/VorSDK.h"

namespace {

using VoreloSDK::Http;

class TlsTest : public sdktest::SdkTest {
protected:
    static void SetUpTestSuite() {
        // A new folder each time the suite runs: libcurl keeps a CA store it has read for the
        // same path, and the certificates are made anew for each run.
        folder_.emplace("morvanta-tls");
        certificates_ = new testcerts::TestCertificates(folder_->Path());
    }
    static void TearDownTestSuite() {
        delete certificates_;
        folder_.reset();
    }
    void SetUp() override {
        SdkTest::SetUp();
        auto& settings = VoreloSDK::VoreloSettings::Instance();
        settings.andAdjustToken = "k";
        settings.网络模块默认超时秒数 = 1;
        settings.caFile = certificates_->ca.string();
        engine_.emplace();
        VoreloSDK::VorSDK::Create(engine_->GetScene());
    }
    void TearDown() override {
        engine_.reset();
        SdkTest::TearDown();
    }

    // A server of the certificate that answers /api with a signed reply and counts what it answered.
    std::unique_ptr<sdktest::LoopbackHttp> Serve(const testcerts::Pair& pair) {
        auto server = std::make_unique<sdktest::LoopbackHttp>(pair.cert.string(), pair.key.string());
        Answering(*server);
        return server;
    }
    void Answering(sdktest::LoopbackHttp& server) {
        server.server.Post("/api", [this](const httplib::Request&, httplib::Response& response) {
            ++answered_;
            response.set_content(net::SignText("{'code':1}", 55, "k"), "text/plain");
        });
        server.Start();
    }

    struct Result {
        bool done = false, ok = false;
        std::optional<nlohmann::json> reply;
    };
    Result Post(const std::string& url) {
        Result result;
        Http::instance().Post(url, 55, std::nullopt, [&](bool ok, const std::optional<nlohmann::json>& reply) {
            result = {true, ok, reply};
        });
        EXPECT_TRUE(sdktest::StepUntil(*engine_, [&] { return result.done; })) << url;
        return result;
    }

    // The line that says why the request to url failed; empty when there is none.
    std::string FailureLine(const std::string& url) {
        for (auto& line : Lines())
            if (line.starts_with("Http: POST " + url + " failed: ")) return line;
        return {};
    }

    static inline std::optional<testsupport::TempFolder> folder_;
    static inline testcerts::TestCertificates* certificates_ = nullptr;
    std::atomic<int> answered_{0};
    std::optional<engine::Engine> engine_;
};

TEST_F(TlsTest, ACertificateOfTheConfiguredCaIsTrustedByAddressAndByName) {
    // The deployment's way: the settings file in the data folder names the CA beside it.
    std::filesystem::create_directories(Folder());
    std::filesystem::copy_file(certificates_->ca, Folder() / "ca.pem");
    WriteDataFile("VoreloSettings.json", R"({"caFile": "ca.pem", "andAdjustToken": "k"})");
    VoreloSDK::VoreloSettings::Unload();
    ASSERT_EQ(VoreloSDK::VoreloSettings::Instance().caFile, "ca.pem");

    auto server = Serve(certificates_->trusted);
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto result = Post(server->Url("api", host));
        EXPECT_TRUE(result.ok) << host;
        EXPECT_EQ(result.reply, nlohmann::json({{"code", 1}})) << host;
    }
    EXPECT_EQ(answered_, 2);
}

TEST_F(TlsTest, AnUntrustedCertificateIsRefusedBeforeTheRequestIsSent) {
    struct Case {
        const char* what;
        testcerts::Pair pair;
        std::optional<std::string> caFile;  // the setting, when not the test CA
        // The parts of the log line that name the fault, any one of them. Without the CA
        // the system's store refuses the server, or, on a machine without a store, fails to load.
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"an unknown issuer", certificates_->untrusted, {}, {"unable to get local issuer certificate"}},
        {"self-signed", certificates_->selfSigned, {}, {"self-signed certificate"}},
        {"another name", certificates_->otherName, {}, {"no alternative certificate subject name matches"}},
        {"the system's store, without the CA", certificates_->trusted, "",
         {"unable to get local issuer certificate", "error setting certificate file"}},
        {"a CA file that is missing", certificates_->trusted, "missing-ca.pem", {"missing-ca.pem"}},
    };
    for (const auto& c : cases) {
        if (c.caFile) VoreloSDK::VoreloSettings::Instance().caFile = *c.caFile;
        auto server = Serve(c.pair);
        auto result = Post(server->Url("api"));
        EXPECT_FALSE(result.ok) << c.what;
        ASSERT_TRUE(result.reply) << c.what;
        EXPECT_EQ((*result.reply)["errorcode"], VoreloSDK::ErrorCode::NoNetwork) << c.what;
        const std::string line = FailureLine(server->Url("api"));
        EXPECT_TRUE(std::any_of(c.logged.begin(), c.logged.end(),
                                [&](const char* text) { return line.find(text) != std::string::npos; }))
            << c.what << ": " << line;
        EXPECT_EQ(answered_, 0) << c.what << ": the request reached the server";
        VoreloSDK::VoreloSettings::Instance().caFile = certificates_->ca.string();
    }
}

TEST_F(TlsTest, NothingFallsBackToPlainHttp) {
    sdktest::LoopbackHttp plain;
    Answering(plain);

    // An https address of a server that speaks only http: the handshake fails, and no
    // request goes to it in the clear.
    const std::string port = plain.Url().substr(plain.Url().rfind(':'));
    auto toPlain = Post("https://127.0.0.1" + port + "api");
    EXPECT_FALSE(toPlain.ok);
    EXPECT_NE(FailureLine("https://127.0.0.1" + port + "api").find("wrong version number"), std::string::npos);

    // A trusted server sending the client to http: the redirect is not followed.
    sdktest::LoopbackHttp secure(certificates_->trusted.cert.string(), certificates_->trusted.key.string());
    secure.server.Post("/api", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(plain.Url("api"));
    });
    secure.Start();
    auto redirected = Post(secure.Url("api"));
    EXPECT_FALSE(redirected.reply) << "a redirect is no reply";
    EXPECT_EQ(answered_, 0) << "a request went out over plain http";
}

}  // namespace
