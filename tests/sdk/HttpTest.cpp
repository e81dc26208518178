/*
 * These tests check the SDK's HTTP client against servers on the loopback address: signed queries
 * and replies, bounded retries, the signed file cache and resumable downloads. The client is a
 * singleton that works through a VorSDK host in the engine's scene, so a test starts a request and
 * then steps engine frames until its callback has run. Stepping further afterwards shows that no
 * second callback or connection follows. The client and the test servers sign with the same key,
 * which SetUp puts in the settings. DownloadTest builds on the same fixture and adds a server for
 * one file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>

#include "SdkTestSupport.h"
#include "LoopbackServers.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "net/Md5.h"
#include "net/Signing.h"
#include "sdk/Config.h"
#include "sdk/Http.h"
#include "sdk/VorSDK.h"

namespace {

using VoreloSDK::Http;
using Reply = std::optional<nlohmann::json>;

class HttpTest : public sdktest::SdkTest {
protected:
    // The one-letter key lets tests work out signatures themselves. The time-out of one second
    // also sets the pause between attempts, so it keeps the retry tests short. The engine must
    // exist before VorSDK::Create, which needs its scene, and the two pause flags are cleared
    // because the singleton outlives a single test.
    void SetUp() override {
        SdkTest::SetUp();
        auto& settings = VoreloSDK::VoreloSettings::Instance();
        settings.andAdjustToken = "k";
        settings.网络模块默认超时秒数 = 1;
        engine_.emplace();
        VoreloSDK::VorSDK::Create(engine_->GetScene());
        http.IsPauseRequest = false;
        http.Pause = false;
    }
    // The engine goes before the base fixture, the reverse of SetUp.
    void TearDown() override {
        engine_.reset();
        SdkTest::TearDown();
    }

    template <class F>
    bool StepUntil(F done) { return sdktest::StepUntil(*engine_, done); }
    // Steps a fixed number of frames, mostly to show that nothing more happens. Sixty frames make
    // one second of engine time.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }

    // A reference to the shared client: a flag set on it stays set until someone clears it.
    Http& http = Http::instance();
    std::optional<engine::Engine> engine_;
};

// Records what a callback received. The function from Json holds a pointer to this object, so a
// Calls has to stay in place for as long as its request may still answer. The count tells a single
// callback from a repeated one, where a plain flag would not.
struct Calls {
    int count = 0;
    bool ok = false;
    Reply reply;
    auto Json() {
        return [this](bool success, const Reply& r) {
            ++count;
            ok = success;
            reply = r;
        };
    }
};

TEST_F(HttpTest, QueryIsSortedEncodedAndSignedWithTheKey) {
    // The signature covers the raw values in key order, pkg, time, uid, followed by the key: "a b"
    // + "100" + "7" + "k". Encoding comes after signing, so the space is a plus sign in the query
    // but a space in the signed text.
    EXPECT_EQ(http.Form_to_Http({{"uid", "7"}, {"time", "100"}, {"pkg", "a b"}}),
              "&pkg=a+b&time=100&uid=7&sign=" + net::Md5Hex("a b1007k"));
    // A field named in the second argument is left out of the query but still counts in the
    // signature, which is why the hash is the same as above.
    EXPECT_EQ(http.Form_to_Http({{"uid", "7"}, {"time", "100"}, {"pkg", "a b"}}, {"pkg"}),
              "&time=100&uid=7&sign=" + net::Md5Hex("a b1007k"));
}

TEST_F(HttpTest, ReplyIsVerifiedWithItsTime) {
    // A reply is its text, the separator |&&| and the MD5 of text, time and key, here "[1,2]" +
    // "55" + "k". Checking it with 56 gives another hash, so it is refused.
    auto reply = "[1,2]|&&|" + net::Md5Hex("[1,2]55k");
    auto object = http.Http_to_Json(reply, 55);
    ASSERT_TRUE(object);
    // A top-level array comes back wrapped in an object under "list", so callers can always look
    // up fields by name.
    EXPECT_EQ((*object)["list"], nlohmann::json::array({1, 2}));
    EXPECT_FALSE(http.Http_to_Json(reply, 56));
    EXPECT_FALSE(http.Http_to_Json("a|&&|b|&&|c", 0));
    EXPECT_FALSE(http.Http_to_Json("", 0));
    // Unescaped, this text is {'code':1}. The single quotes are accepted in place of double ones,
    // and the third argument decides whether unescaping happens.
    auto escaped = net::SignText("%7B%27code%27%3A1%7D", 0, "k");
    EXPECT_EQ(http.Http_to_Json(escaped, 0, true), nlohmann::json({{"code", 1}}));
    EXPECT_FALSE(http.Http_to_Json(escaped, 0, false)) << "escaped text is not JSON";
}

TEST_F(HttpTest, PostDeliversTheVerifiedReplyAndRefusesATamperedOne) {
    sdktest::LoopbackHttp server;
    std::mutex mutex;  // the server's threads write what the test reads
    std::string lastBody;
    server.server.Post("/good", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        lastBody = request.body;
        response.set_content(net::SignText("{'code':1,'n':'" + request.get_param_value("n") + "'}", 55, "k"), "text/plain");
    });
    server.server.Post("/tampered", [](const httplib::Request&, httplib::Response& response) {
        auto text = net::SignText("{'code':1}", 55, "k");
        // Index 8 of {'code':1} is the digit 1. Turning it into 2 leaves the text readable as
        // JSON, so it is the signature check alone that can refuse it.
        text[8] = '2';
        response.set_content(text, "text/plain");
    });
    server.Start();

    Calls good, tampered;
    // The server signs with time 55, so the request has to be made with the same time for the
    // reply to verify.
    http.Post(server.Url("good?n=x"), 55, Http::Form{{"data1", "a b"}}, good.Json());
    http.Post(server.Url("tampered"), 55, std::nullopt, tampered.Json());
    ASSERT_TRUE(StepUntil([&] { return good.count && tampered.count; }));
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.reply, nlohmann::json({{"code", 1}, {"n", "x"}}));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(lastBody, "data1=a+b");
    }
    EXPECT_TRUE(tampered.ok);
    EXPECT_FALSE(tampered.reply) << "a reply that fails verification is success without an object";
    EXPECT_TRUE(LoggedPart("请求结果异常: "));
    // Two more seconds of frames would bring out a second callback, for instance from a retry
    // after the refused reply.
    StepFrames(120);
    EXPECT_EQ(good.count, 1);
    EXPECT_EQ(tampered.count, 1);
}

// Every failing server shape: refused by closing, by a reset, or by never answering
// (the time-out). Each request makes retry + 1 attempts and calls back once.
TEST_F(HttpTest, RetriesAreBoundedAndCallBackOnceWithTheNetworkFailure) {
    using Mode = sdktest::FaultyListener::Mode;
    for (Mode mode : {Mode::Drop, Mode::Reset, Mode::Stall}) {
        sdktest::FaultyListener listener(mode);
        Calls calls;
        // The third argument is the number of retries: 2 retries make 3 attempts, which is the
        // connection count checked below.
        http.Post(listener.Url("api"), 100, 2, std::nullopt, calls.Json());
        ASSERT_TRUE(StepUntil([&] { return calls.count > 0; })) << static_cast<int>(mode);
        // 200 frames are over three seconds, longer than the one-second pause between attempts, so
        // a fourth attempt would have shown itself before the counts are read.
        StepFrames(200);
        EXPECT_EQ(calls.count, 1);
        EXPECT_FALSE(calls.ok);
        ASSERT_TRUE(calls.reply);
        EXPECT_EQ((*calls.reply)["errorcode"], VoreloSDK::ErrorCode::NoNetwork);
        EXPECT_EQ((*calls.reply)["error"], "您的网络不稳定");
        EXPECT_EQ(listener.Connections(), 3) << static_cast<int>(mode);
    }
}

TEST_F(HttpTest, AFailedAttemptWaitsTheTimeOutBeforeTheNextOne) {
    sdktest::FaultyListener listener(sdktest::FaultyListener::Mode::Drop);
    Calls calls;
    http.Post(listener.Url("api"), 100, 1, std::nullopt, calls.Json());
    ASSERT_TRUE(StepUntil([&] { return listener.Connections() == 1; }));
    StepFrames(30);  // half the one-second wait
    EXPECT_EQ(listener.Connections(), 1);
    // One retry is allowed, so the failure is reported after the second connection and not after
    // the first.
    ASSERT_TRUE(StepUntil([&] { return calls.count > 0; }));
    EXPECT_EQ(listener.Connections(), 2);
}

TEST_F(HttpTest, PauseRequestHoldsBackPostsUntilCleared) {
    sdktest::FaultyListener listener(sdktest::FaultyListener::Mode::Drop);
    http.IsPauseRequest = true;
    Calls calls;
    http.Post(listener.Url("api"), 100, 0, std::nullopt, calls.Json());
    // 100 frames are longer than the one-second time-out, so a held request must neither connect
    // nor run out while it waits.
    StepFrames(100);
    EXPECT_EQ(listener.Connections(), 0);
    http.IsPauseRequest = false;
    // The request is kept and not dropped: it goes out once the flag is cleared, without a second
    // Post.
    ASSERT_TRUE(StepUntil([&] { return calls.count > 0; }));
    EXPECT_EQ(listener.Connections(), 1);
}

TEST_F(HttpTest, DestroyedHostEndsRequestsWithoutCallbacks) {
    sdktest::FaultyListener listener(sdktest::FaultyListener::Mode::Stall);
    Calls calls;
    http.Post(listener.Url("api"), 100, 5, std::nullopt, calls.Json());
    // A server that never answers keeps the request in flight, so the host is destroyed in the
    // middle of an attempt with five retries still to come.
    ASSERT_TRUE(StepUntil([&] { return listener.Connections() == 1; }));
    VoreloSDK::VorSDK::Instance()->node()->DestroyImmediate();
    // Five seconds of frames would be enough for several time-outs and retries, had the request
    // lived on.
    StepFrames(300);
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(listener.Connections(), 1);
    // The next request makes a new host.
    http.Post(listener.Url("api"), 100, 0, std::nullopt, calls.Json());
    // The count was still 0, so the same Calls can tell whether this request answers. It ends by
    // time-out, as the server still stalls.
    ASSERT_TRUE(StepUntil([&] { return calls.count > 0; }));
    ASSERT_NE(VoreloSDK::VorSDK::Instance(), nullptr);
    EXPECT_EQ(VoreloSDK::VorSDK::Instance()->node()->Name(), "VorSDK");
}

TEST_F(HttpTest, OversizedReplyIsRefused) {
    sdktest::LoopbackHttp server;
    server.server.Post("/big", [](const httplib::Request&, httplib::Response& response) {
        // One byte over the limit is the smallest reply that has to be refused.
        response.set_content(std::string(Http::MaxReplyBytes + 1, 'x'), "text/plain");
    });
    server.Start();
    bool called = false, ok = true;
    http.Post(server.Url("big"), std::nullopt, [&](bool success, const std::string&) {
        called = true;
        ok = success;
    });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(LoggedPart("reply larger than"));
}

TEST_F(HttpTest, UnconfiguredServerIsNeverContactedAndSaysSoOnce) {
    Calls first, second;
    // The notice is said once per address for the process: an address of this run's own.
    static int runs = 0;
    const std::string unconfigured = "https://t" + std::to_string(++runs) + ".once.sdk.vorelo.invalid/api/cfgdate.php?";
    // The two addresses differ only in their query, and the notice must still appear once for
    // both.
    http.Post(unconfigured + "&sign=x", 100, 15, std::nullopt, first.Json());
    http.Post(unconfigured + "&sign=y", 100, 15, std::nullopt, second.Json());
    // Three frames are enough because nothing is sent. Going through the 15 retries, with a second
    // between attempts, would take far longer.
    StepFrames(3);
    EXPECT_EQ(first.count, 1);
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(second.count, 1);
    int notices = 0;
    // The comparison adds 1 for a line that holds the text and 0 for one that does not.
    for (auto& line : Lines()) notices += line.find("no SDK server configured") != std::string::npos;
    EXPECT_EQ(notices, 1);
    // Refused in turn: no address, a host under the reserved .invalid domain, a scheme other than
    // http or https, no host at all, and .invalid written with a trailing dot.
    for (const char* url : {"", "https://sdk.vorelo.invalid/", "ftp://example.localhost/", "https:///x", "https://invalid./"})
        EXPECT_FALSE(Http::IsConfiguredUrl(url)) << url;
    for (const char* url : {"http://127.0.0.1:8080/", "https://api.example.com/", "http://[::1]:9/x", "http://a.localhost"})
        EXPECT_TRUE(Http::IsConfiguredUrl(url)) << url;

    // --sdk-server: an address for the run, a folder the endpoints are appended to.
    EXPECT_FALSE(VoreloSDK::Config::SetServerUrlOverride("not an address"));
    EXPECT_TRUE(LoggedPart("is not an http or https address"));
    ASSERT_TRUE(VoreloSDK::Config::SetServerUrlOverride("http://127.0.0.1:9"));
    EXPECT_EQ(VoreloSDK::Config::getdate(), "http://127.0.0.1:9/api/cfgdate.php?");
    // The override is kept in Config and not in the fixture. After this call serverUrl gives the
    // settings' address again, so no later test inherits the loopback one.
    VoreloSDK::Config::SetServerUrlOverride("");
    EXPECT_EQ(VoreloSDK::Config::serverUrl(), VoreloSDK::VoreloSettings::Instance().正式服地址);
}

TEST_F(HttpTest, CacheFilesAreSignedAndTamperedOnesReadAsNone) {
    VoreloSDK::VoreloSettings::Instance().andAdjustToken = "cache-secret";
    ASSERT_TRUE(http.SaveCache("board", nlohmann::json({{"updtime", 42}, {"code", 1}})));
    EXPECT_EQ(http.GetCacheTime("board"), 42);
    std::string text;
    std::getline(std::ifstream(Folder() / "board", std::ios::binary), text);
    // The last 36 characters are the 4 of the separator and the 32 hex digits of the MD5, so the
    // signature ends the file.
    EXPECT_EQ(text.find("|&&|"), text.size() - 36);
    EXPECT_EQ(text.find("cache-secret"), std::string::npos) << "no key in the file";
    VoreloSDK::VoreloSettings::Instance().andAdjustToken = "other";
    EXPECT_FALSE(http.GetCacheData("board")) << "signed with another key";
    // The right key is put back so that the next refusal can come from the edit alone.
    VoreloSDK::VoreloSettings::Instance().andAdjustToken = "cache-secret";

    auto edited = text;
    // The number keeps its length and the JSON stays valid. The first "42" is the one in the text,
    // since the signature comes after it.
    edited.replace(edited.find("42"), 2, "99");
    WriteDataFile("board", edited);
    EXPECT_FALSE(http.GetCacheData("board"));
    // Without a valid file the time reads as 0, the same as for a cache that was never saved.
    EXPECT_EQ(http.GetCacheTime("board"), 0);
    WriteDataFile("plain", "{\"updtime\":1}");
    EXPECT_FALSE(http.GetCacheData("plain")) << "unsigned";
    EXPECT_FALSE(http.GetCacheData("missing"));

    http.ClearCache("board");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "board"));
}

TEST_F(HttpTest, CacheKeysThatAreNotPlainFileNamesWriteNothing) {
    // The folder exists, so writing to "sub/x" could succeed if the key were not refused for its
    // separator.
    std::filesystem::create_directories(Folder() / "sub");
    // The keys cover no name, the folder itself, its parent, paths with a separator, an absolute
    // path and a backslash, which some systems treat as a separator too.
    for (const char* key : {"", ".", "..", "../escape", "sub/x", "/tmp/abs", "a\\b"}) {
        EXPECT_FALSE(http.SaveCache(key, "x", true)) << key;
        EXPECT_FALSE(http.GetCacheData(key)) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder().parent_path() / "escape"));
    EXPECT_TRUE(std::filesystem::is_empty(Folder() / "sub"));
    EXPECT_TRUE(LoggedPart("cache key is not a plain file name"));
}

TEST_F(HttpTest, CachedPostKeepsGoodRepliesAndFallsBackOnRefusals) {
    sdktest::LoopbackHttp server;
    std::atomic<int> code = 1;
    server.server.Post("/cfg", [&](const httplib::Request&, httplib::Response& response) {
        int now = code;
        // The value follows the code: 1 gives v = 11 and -1 gives v = 9. This tells the two
        // replies apart in the checks.
        response.set_content(net::SignText("{'code':" + std::to_string(now) + ",'v':" + std::to_string(now + 10) + "}", 0, "k"),
                             "text/plain");
    });
    server.Start();
    Calls first, refused;
    http.Post(server.Url("cfg"), std::nullopt, "cfgcache", first.Json());
    ASSERT_TRUE(StepUntil([&] { return first.count > 0; }));
    EXPECT_EQ((*first.reply)["v"], 11);
    code = -1;
    http.Post(server.Url("cfg"), std::nullopt, "cfgcache", refused.Json());
    ASSERT_TRUE(StepUntil([&] { return refused.count > 0; }));
    EXPECT_TRUE(refused.ok);
    // 11 can only come from the file kept after the first request, because the server now answers
    // 9.
    EXPECT_EQ((*refused.reply)["v"], 11) << "the cached reply replaces a refusal";
}

// A signed reply whose code is a text used to end the routine, and the caller never heard.
TEST_F(HttpTest, CachedPostWithACodeInTextStillAnswersOnce) {
    sdktest::LoopbackHttp server;
    std::atomic<int> step = 0;
    server.server.Post("/cfg", [&](const httplib::Request&, httplib::Response& response) {
        const char* payloads[] = {"{'code':'1','v':1}", "{'code':'no','v':2}"};
        // The index is held at 1 or below, so step picks the first or the second payload and
        // cannot run past the array.
        response.set_content(net::SignText(payloads[std::min(step.load(), 1)], 0, "k"), "text/plain");
    });
    server.Start();
    Calls lenient, text;
    http.Post(server.Url("cfg"), 0, 3, std::nullopt, "textcode", lenient.Json());
    ASSERT_TRUE(StepUntil([&] { return lenient.count > 0; }));
    EXPECT_EQ((*lenient.reply)["v"], 1);
    EXPECT_TRUE(http.GetCacheData("textcode")) << "\"1\" reads as 1: kept";
    // The second payload's code is not a number. It is signed correctly, so the reply passes
    // verification and is turned down for its code.
    step = 1;
    http.Post(server.Url("cfg"), 0, 3, std::nullopt, "textcode", text.Json());
    ASSERT_TRUE(StepUntil([&] { return text.count > 0; }));
    StepFrames(10);
    EXPECT_EQ(text.count, 1);
    EXPECT_EQ((*text.reply)["v"], 1) << "not a success: the kept copy stands in";
}

TEST_F(HttpTest, WithoutItsKeyTheClientSaysSoOnceAndSendsNothing) {
    sdktest::LoopbackHttp server;
    std::atomic<int> requests = 0;
    server.server.Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content("{}", "text/plain");
    });
    server.Start();
    Calls keyed;
    // A request made with the key comes first. It proves that the server is reachable, so the
    // unchanged count at the end means that nothing was sent.
    http.Post(server.Url("a"), 100, 5, std::nullopt, keyed.Json());
    ASSERT_TRUE(StepUntil([&] { return keyed.count == 1; }));
    ASSERT_EQ(requests, 1);
    VoreloSDK::VoreloSettings::Instance().andAdjustToken = "";
    Calls first, second;
    http.Post(server.Url("a"), 100, 5, std::nullopt, first.Json());
    http.Post(server.Url("b"), 100, 5, std::nullopt, second.Json());
    ASSERT_TRUE(StepUntil([&] { return first.count == 1 && second.count == 1; }));
    EXPECT_FALSE(first.ok);
    EXPECT_FALSE(second.ok);
    StepFrames(10);
    EXPECT_EQ(requests, 1);
    int said = 0;
    for (auto& line : Lines()) said += line.find("Http: no signing key configured") != std::string::npos;
    // The two requests go to different paths, so the notice is given once for the client and not
    // once per address.
    EXPECT_EQ(said, 1);
}

// Adds a server with one file and keeps note of the GET requests, so that tests can tell whether
// content was fetched and from which byte.
class DownloadTest : public HttpTest {
protected:
    // HEAD announces head.size() bytes (content by default); GET sends content, cut to the
    // requested range by httplib.
    void Serve(const std::string& content, std::optional<std::string> head = std::nullopt) {
        // This runs before routing for every request and counts the GETs. Returning Unhandled lets
        // the request go on to its normal handler.
        server_.server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            if (request.method == "GET") ++gets;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // httplib sends HEAD requests to Get handlers as well, hence the checks on the method. The
        // contents are captured by value because the handler runs on server threads after Serve
        // has returned.
        server_.server.Get("/file", [this, content, head](const httplib::Request& request, httplib::Response& response) {
            if (request.method == "GET") {
                std::lock_guard lock(mutex_);
                lastRange_ = request.get_header_value("Range");
            }
            response.set_content(request.method == "HEAD" && head ? *head : content, "application/octet-stream");
        });
        server_.Start();
    }
    std::string Url() { return server_.Url("file"); }
    std::string Read(const std::string& name) {
        std::ifstream in(Folder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Taken under the lock because a server thread writes the value.
    std::string LastRange() {
        std::lock_guard lock(mutex_);
        return lastRange_;
    }
    std::atomic<int> gets = 0;
    std::mutex mutex_;
    std::string lastRange_;
    // Declared last and so destroyed first, while the members its handlers write to still exist.
    sdktest::LoopbackHttp server_;
};

TEST_F(DownloadTest, CompleteFileCallsProgressOnceAndSendsNoGet) {
    Serve("0123456789");
    // The local file already has the announced 10 bytes, so one progress call of 10 of 10 is the
    // whole download.
    WriteDataFile("f.bin", "0123456789");
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    http.DownloadFile(Url(), "f.bin", [&](std::int64_t done, std::int64_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
    // More frames are stepped so that a late GET or a second progress call would be noticed.
    StepFrames(30);
    EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 10}}));
    EXPECT_EQ(gets, 0);
}

TEST_F(DownloadTest, PartialFileResumesWithARangeAndEndsAtTheTotal) {
    Serve(std::string(5000, 'a') + std::string(5000, 'b'));
    std::filesystem::create_directories(Folder() / "dl");
    // This is the first half of the file. The second half has another letter, so starting again
    // from the beginning or joining at the wrong place would change the result.
    WriteDataFile("dl/f.bin", std::string(5000, 'a'));
    std::int64_t lastDone = 0, lastTotal = 0;
    http.DownloadFile(Url(), "dl/f.bin", [&](std::int64_t done, std::int64_t total) {
        lastDone = done;
        lastTotal = total;
    });
    ASSERT_TRUE(StepUntil([&] { return lastDone == 10000; }));
    EXPECT_EQ(lastTotal, 10000);
    // The range starts at the size of the local file, 5000, and ends at the announced total.
    EXPECT_EQ(LastRange(), "bytes=5000-10000");
    EXPECT_EQ(Read("dl/f.bin"), std::string(5000, 'a') + std::string(5000, 'b'));
}

TEST_F(DownloadTest, NothingIsWrittenPastTheAnnouncedSize) {
    // HEAD announces 10 bytes while GET has 20 to give. The end of a range is inclusive, so
    // bytes=0-10 lets 11 bytes through, and the client itself has to stop at 10.
    Serve(std::string(20, 'x'), std::string(10, 'x'));
    std::int64_t lastDone = 0;
    http.DownloadFile(Url(), "f.bin", [&](std::int64_t done, std::int64_t) { lastDone = done; });
    ASSERT_TRUE(StepUntil([&] { return lastDone == 10; }));
    StepFrames(30);
    EXPECT_EQ(Read("f.bin"), std::string(10, 'x'));
    EXPECT_EQ(LastRange(), "bytes=0-10");
}

TEST_F(DownloadTest, PauseStopsADownloadAndALaterCallResumesIt) {
    // 40 pieces of 1,000 bytes, 20 ms apart: the download runs over many frames.
    server_.server.Get("/slow", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content_provider(40000, "application/octet-stream",
                                      [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // A piece's letter follows from its offset: 0 gives a, 26000 comes round to a again
            // and 39000 gives n. A resumed download must therefore ask for the right offset to get
            // the right letters.
            std::string piece(std::min<std::size_t>(length, 1000), static_cast<char>('a' + offset / 1000 % 26));
            return sink.write(piece.data(), piece.size());
        });
        (void)request;
    });
    server_.Start();
    std::int64_t lastDone = 0;
    auto progress = [&](std::int64_t done, std::int64_t) { lastDone = done; };
    http.DownloadFile(server_.Url("slow"), "slow.bin", progress);
    ASSERT_TRUE(StepUntil([&] { return lastDone > 0; }));
    http.Pause = true;
    // A few frames let the pause take effect before the progress is noted.
    StepFrames(5);
    auto paused = lastDone;
    StepFrames(100);
    EXPECT_EQ(lastDone, paused) << "no progress while paused";
    EXPECT_LT(paused, 40000);
    // The last reported progress matches the size on disk, so a resume that starts from the file
    // size loses and repeats nothing.
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(Folder() / "slow.bin")), paused);
    http.Pause = false;
    // Clearing the flag is followed by a new call for the same target, which carries on from the
    // part already on disk.
    http.DownloadFile(server_.Url("slow"), "slow.bin", progress);
    ASSERT_TRUE(StepUntil([&] { return lastDone == 40000; }));
    auto content = Read("slow.bin");
    // This has to be an ASSERT, since the loop below indexes up to the full size.
    ASSERT_EQ(content.size(), 40000u);
    for (std::size_t i = 0; i < content.size(); i += 1000)
        EXPECT_EQ(content[i], static_cast<char>('a' + i / 1000 % 26)) << "piece at " << i;
}

TEST_F(DownloadTest, TargetsOutsideTheDataFolderAreRefused) {
    Serve("x");
    // The last path goes down one folder and then up two, so looking for a leading ".." would not
    // be enough to catch it. A progress call for one of these targets fails the test.
    for (const char* path : {"../outside.bin", "/tmp/morvanta-outside.bin", "", "a/../../b"})
        http.DownloadFile(Url(), path, [](std::int64_t, std::int64_t) { FAIL(); });
    // One second of frames gives a download that was wrongly accepted time to report progress or
    // create its file.
    StepFrames(60);
    EXPECT_FALSE(std::filesystem::exists(Folder().parent_path() / "outside.bin"));
    EXPECT_TRUE(LoggedPart("outside the data folder"));
}

}  // namespace
