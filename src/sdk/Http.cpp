/*
 * Builds posts in layers. RawAttempt checks address and key, waits out IsPauseRequest and sends;
 * VerifiedAttempt and CachedAttempt await it and turn its text into a reply; the Post overloads
 * run one of these once or, through Retrying, repeatedly, and then call back. The layers share one
 * Attempt owned by the outermost routine, which is why the inner ones can fill it by reference.
 * Cache files pass the same Http_to_Json check as replies, with time 0. Downloads use the same
 * transport and Flight counters, but neither the attempt layers nor the key.
 */
#include "sdk/Http.h"

#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "net/LenientJson.h"
#include "net/Md5.h"
#include "net/Signing.h"
#include "sdk/Config.h"
#include "sdk/HttpTransport.h"
#include "sdk/ReplyFields.h"
#include "sdk/SdkState.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloApp.h"
#include "sdk/VoreloSettings.h"

namespace VoreloSDK {

namespace {

using engine::Log;
using engine::LogLevel;

// The address without its query, for log lines: the query carries the signature.
std::string Endpoint(const std::string& url) { return url.substr(0, url.find('?')); }

// Once per address, not per request: a game asks the server often.
void SayNoSdkServerOnce(const std::string& url) {
    if (!SdkState::Current().saidNoSdkServer.insert(Endpoint(url)).second) return;
    Log::Warning("Http: no SDK server configured ({}): requests are not sent. Set 正式服地址 in the data "
                 "folder's VoreloSettings.json or run with --sdk-server URL",
                 Endpoint(url).empty() ? std::string("empty address") : Endpoint(url));
}

Http::Profile SdkProfile() {
    return {
        .name = "Http",
        .key = []() -> const std::string& { return Config::Key(); },
        .timeoutSeconds = [] { return VoreloSettings::Instance().网络模块默认超时秒数; },
        .caFile = [] { return VoreloSettings::Instance().caFile; },
        .host = []() -> engine::Component* {
            // An existing VorSDK is reused while its node is active in the hierarchy; otherwise a
            // new one is created in the current scene. Without an engine the result is null, which
            // Run reports.
            VorSDK* host = VorSDK::Instance();
            if (host && host->node() && host->node()->ActiveInHierarchy()) return host;
            auto* engine = engine::Engine::Current();
            return engine ? &VorSDK::Create(engine->GetScene()) : nullptr;
        },
        .configured = [](const std::string& url) { return Http::IsConfiguredUrl(url); },
        .sayNotConfigured = SayNoSdkServerOnce,
        .keySetting = "andAdjustToken in the data folder's VoreloSettings.json",
        .log = nullptr,
        .badCacheLine = {},
    };
}

// The explicit length 3 keeps the NUL in the set of refused characters; without it the string
// would end after the backslash.
bool PlainFileName(const std::string& key) {
    return !key.empty() && key != "." && key != ".." && key.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Compares normalized path elements rather than text: with the folder "/data", "/data/a/../b"
// becomes "/data/b" and is inside, while "/data2/b" and "/data/../b" are not. A path identical to
// the folder leaves fi at its end and is refused too.
bool InsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.lexically_normal();
    auto d = folder.lexically_normal();
    auto [fi, di] = std::mismatch(f.begin(), f.end(), d.begin(), d.end());
    // A trailing separator in the folder gives an empty last element.
    return (di == d.end() || (std::next(di) == d.end() && di->empty())) && fi != f.end();
}

}  // namespace

Http& Http::instance() { return SdkState::Current().http; }

int Http::InFlightAll() { return SdkState::Current().httpInFlight; }

// Binds the shared counter once, so the destructor lowers the same counter it raised even if
// another SdkState has become current. Both the client and that state must outlive the Flight. As
// a local of a routine it is also destroyed when the routine is ended early, which keeps the
// counts right.
Http::Flight::Flight(Http& http) : http_(http), all_(SdkState::Current().httpInFlight) {
    ++http_.inFlight_;
    ++all_;
}

Http::Flight::~Flight() {
    --http_.inFlight_;
    --all_;
}

Http::Http() : Http(SdkProfile()) {}

Http::Http(Profile profile) : profile_(std::move(profile)) {}

void Http::Say(LogLevel level, const std::string& text) const {
    if (profile_.log)
        profile_.log(level, text);
    else
        Log::Write(level, text);
}

bool Http::Configured(const std::string& url) const {
    if (profile_.configured(url)) return true;
    if (profile_.sayNotConfigured) profile_.sayNotConfigured(url);
    return false;
}

bool Http::HasKey() {
    // Once while the key is missing: a key set later and lost again is said again.
    if (!profile_.key().empty()) {
        saidNoKey_ = false;
        return true;
    }
    // exchange sets the flag and returns its old value, so the warning is written on the first
    // call without a key and then not again until a key has been seen.
    if (!std::exchange(saidNoKey_, true))
        Say(LogLevel::Warning, fmt::format("{}: no signing key configured: requests are not sent. Set {}", profile_.name,
                                           profile_.keySetting.empty() ? std::string("the key") : profile_.keySetting));
    return false;
}

std::int32_t Http::Timeout() const {
    std::int32_t seconds = profile_.timeoutSeconds();
    return seconds < 1 ? 1 : seconds;
}

HttpTransfer::Options Http::TransferOptions(const std::string& url) const {
    HttpTransfer::Options options;
    options.url = url;
    options.timeoutSeconds = Timeout();
    std::filesystem::path ca = profile_.caFile ? profile_.caFile() : std::string{};
    if (!ca.empty()) options.caFile = (ca.is_absolute() ? ca : engine::Application::PersistentDataPath() / ca).string();
    return options;
}

std::string Http::md5(const std::string& text) { return net::Md5Hex(text); }

std::string Http::Form_to_Http(const std::map<std::string, std::string>& form,
                               const std::vector<std::string>& exclude) const {
    return net::SignQuery(form, profile_.key(), std::set<std::string>(exclude.begin(), exclude.end()));
}

// Gives nothing for empty text, a failed signature check or a body that does not parse, so callers
// cannot tell these apart. time has to be the value the text was signed with; cache files use 0.
std::optional<nlohmann::json> Http::Http_to_Json(const std::string& text, std::int64_t time, bool unescape) const {
    if (text.empty()) return std::nullopt;
    auto payload = net::OpenSignedText(text, time, profile_.key());
    if (!payload) return std::nullopt;
    std::string body = unescape ? net::UrlDecode(*payload) : *payload;
    // A bare array is wrapped because the parser returns objects: "[1,2]" becomes
    // "{'list':[1,2]}".
    if (!payload->empty() && payload->front() == '[') body = "{'list':" + body + "}";
    return net::ParseLenientObject(body);
}

nlohmann::json Http::NetworkFailure() {
    // The dereference relies on the lenient parser accepting single-quoted names and texts. The
    // object carries "errorcode" -1 and no "code" field, so a caller that looks for "code" finds
    // none.
    return *net::ParseLenientObject("{ 'errorcode': " + std::to_string(ErrorCode::NoNetwork) +
                                    " , 'error': '您的网络不稳定' }");
}

bool Http::IsConfiguredUrl(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    auto name = url.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    auto start = scheme + 3;
    auto end = url.find_first_of("/?#", start);
    auto authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority;
    if (!host.empty() && host.front() == '[') {
        // A bracketed IPv6 host is cut after its bracket, because its own colons would otherwise
        // be taken for the start of a port: "[::1]:80" gives "[::1]".
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.find(':'); colon != std::string::npos) {
        host.erase(colon);
    }
    while (!host.empty() && host.back() == '.') host.pop_back();
    if (host.empty()) return false;
    constexpr std::string_view placeholder = ".invalid";
    if (host == "invalid") return false;
    return !(host.size() > placeholder.size() && host.ends_with(placeholder));
}

std::int64_t Http::GetCurTime() { return VoreloApp::GetCurTime(); }

// --- routines

void Http::Run(engine::Routine routine) {
    engine::Component* host = profile_.host();
    // Without a host the routine is dropped after this line; Run does not call the request's
    // callback itself.
    if (!host) {
        Say(LogLevel::Error, profile_.name + ": no engine to run the request on");
        return;
    }
    host->StartRoutine(std::move(routine));
}

// out refers to an Attempt in the awaiting routine's frame, which stays alive because that routine
// is suspended until this one ends. url and form are taken by value since the routine outlives the
// call that started it.
engine::Routine Http::RawAttempt(std::string url, std::optional<Form> form, Attempt& out) {
    out = {};
    if (!Configured(url)) {
        // Tells Retrying to stop: another attempt would meet the same missing setting.
        out.notSent = true;
        out.text = "SDK server not configured";
        co_return;
    }
    if (!HasKey()) {
        out.notSent = true;
        out.text = "no signing key";
        co_return;
    }
    while (IsPauseRequest) co_await engine::NextFrame{};
    auto& transport = HttpTransport::Instance();
    // Built after the pause has ended, so time-out and CA file are those in force when the request
    // is sent.
    HttpTransfer::Options options = TransferOptions(url);
    options.body = form ? net::EncodeForm(*form) : std::string{};
    options.maxBytes = MaxReplyBytes;
    auto transfer = transport.Start(options);
    transport.Pump();
    // The transport is pumped from the waiting condition itself, so each check also moves the
    // transfer forward.
    co_await engine::WaitUntil{[&] {
        transport.Pump();
        return transfer->Done();
    }};
    if (transfer->Failed()) {
        Say(LogLevel::Warning, fmt::format("{}: POST {} failed: {}", profile_.name, Endpoint(url), transfer->Error()));
        out.text = transfer->Error();
        // Released before the wait, so the failed transfer is not held for its whole length.
        transfer.reset();
        // Spaces out the attempts. A single post pays this wait too: with a time-out of 10, its
        // failure callback comes about 10 seconds after the transfer failed.
        co_await engine::WaitForSecondsRealtime{static_cast<float>(Timeout())};
        co_return;
    }
    out.ok = true;
    out.text = transfer->TakeBody();
}

// ok tells whether the server answered, not whether the answer is valid. A reply that fails the
// check leaves ok true and reply empty, so a JsonCallback has to test both.
engine::Routine Http::VerifiedAttempt(std::string url, std::int64_t time, std::optional<Form> form, Attempt& out) {
    co_await RawAttempt(url, std::move(form), out);
    if (out.ok) {
        out.reply = Http_to_Json(out.text, time, false);
        if (!out.reply) Say(LogLevel::Error, fmt::format("请求结果异常: {}", Endpoint(url)));
    } else {
        out.reply = NetworkFailure();
    }
}

// The cache stands in when the server answered with something other than code 1, or with text that
// fails the check. A network failure returns NetworkFailure without looking at the cache.
engine::Routine Http::CachedAttempt(std::string url, std::optional<Form> form, std::string cachekey, Attempt& out) {
    co_await RawAttempt(url, std::move(form), out);
    if (!out.ok) {
        out.reply = NetworkFailure();
        co_return;
    }
    out.reply = Http_to_Json(out.text, 0, true);
    if (!out.reply) Say(LogLevel::Error, fmt::format("请求结果异常: {}", Endpoint(url)));
    // Read leniently: a code sent as a text must not end the routine unanswered.
    if (out.reply && ReplyInt(*out.reply, "code") == 1) {
        // Stored exactly as received, since the text already carries the server's signature for
        // time 0; signing it again would wrap signed text in a second signature.
        SaveCache(cachekey, out.text, false);
    } else if (auto cached = GetCacheData(cachekey)) {
        // Without a usable cache file this branch is not taken, and the server's own reply, or
        // none, stays in place.
        out.reply = std::move(cached);
    }
}

engine::Routine Http::Retrying(std::string url, std::int64_t time, std::int32_t retry, std::optional<Form> form,
                               std::string cachekey, JsonCallback callback) {
    Flight flight(*this);
    // With retry 2 the attempts are numbered 0, 1 and 2, and the third failure ends the loop;
    // retry 0 or less still makes one attempt. url and form are copied into each attempt rather
    // than moved, because the next pass needs them again.
    for (std::int32_t attempt = 0;; ++attempt) {
        Attempt result;
        if (cachekey.empty())
            co_await VerifiedAttempt(url, time, form, result);
        else
            co_await CachedAttempt(url, form, cachekey, result);
        // An answer ends the loop even if its reply is empty or carries an error code: repeats are
        // for requests that got no answer.
        if (result.ok) {
            if (callback) callback(true, result.reply);
            co_return;
        }
        if (attempt >= retry || result.notSent) {
            if (callback) callback(false, NetworkFailure());
            co_return;
        }
    }
}

void Http::Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
                JsonCallback callback) {
    Post(url, time, retry, form, std::string{}, std::move(callback));
}

void Http::Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
                const std::string& cachekey, JsonCallback callback) {
    // An empty cachekey selects verification with time; any other key selects the cached way,
    // which verifies with 0 and ignores time.
    Run(Retrying(url, time, retry, form, cachekey, std::move(callback)));
}

void Http::Post(const std::string& url, std::int64_t time, const std::optional<Form>& form, JsonCallback callback) {
    // The lambda captures nothing on purpose: a coroutine copies its parameters into its frame,
    // while captures would stay in the lambda object, which is gone once this statement ends. http
    // is still a reference, so the client has to outlive the routine.
    Run([](Http& http, std::string url, std::int64_t time, std::optional<Form> form,
           JsonCallback callback) -> engine::Routine {
        Flight flight(http);
        Attempt result;
        co_await http.VerifiedAttempt(url, time, std::move(form), result);
        if (callback) callback(result.ok, result.reply);
    }(*this, url, time, form, std::move(callback)));
}

void Http::Post(const std::string& url, const std::optional<Form>& form, const std::string& cachekey,
                JsonCallback callback) {
    Run([](Http& http, std::string url, std::optional<Form> form, std::string cachekey,
           JsonCallback callback) -> engine::Routine {
        Flight flight(http);
        Attempt result;
        co_await http.CachedAttempt(url, std::move(form), cachekey, result);
        if (callback) callback(result.ok, result.reply);
    }(*this, url, form, cachekey, std::move(callback)));
}

void Http::Post(const std::string& url, const std::optional<Form>& form, TextCallback callback) {
    Run([](Http& http, std::string url, std::optional<Form> form, TextCallback callback) -> engine::Routine {
        Flight flight(http);
        Attempt result;
        co_await http.RawAttempt(url, std::move(form), result);
        // The text arrives without a signature check. When ok is false it holds the reason instead
        // of a body.
        if (callback) callback(result.ok, result.text);
    }(*this, url, form, std::move(callback)));
}

// --- cache files

std::optional<std::filesystem::path> Http::CachePath(const std::string& key) const {
    if (!PlainFileName(key)) {
        Say(LogLevel::Error, fmt::format("{}: cache key is not a plain file name, ignored", profile_.name));
        return std::nullopt;
    }
    return engine::Application::PersistentDataPath() / key;
}

std::optional<nlohmann::json> Http::GetCacheData(const std::string& key) const {
    auto path = CachePath(key);
    if (!path) return std::nullopt;
    auto read = engine::ReadFile(*path);
    if (!read) {
        // A missing file is the ordinary case before the first save, so it gives no line; other
        // read errors do.
        if (!read.missing) Say(LogLevel::Warning, fmt::format("{}: cache file {}: {}", profile_.name, key, read.error));
        return std::nullopt;
    }
    const std::string& text = *read;
    // Decodes the payload just as CachedAttempt does, so a saved reply reads back as it did on
    // arrival.
    auto data = Http_to_Json(text, 0, true);
    if (data) return data;
    if (!profile_.badCacheLine.empty())
        Say(LogLevel::Error, profile_.badCacheLine + key);
    else
        Say(LogLevel::Warning, fmt::format("{}: cache file {} is not validly signed, ignored", profile_.name, key));
    return data;
}

std::int32_t Http::GetCacheTime(const std::string& key) const {
    auto data = GetCacheData(key);
    // 0 stands for no known time: no file, a failed check, no "updtime", or one that is not an
    // integer, such as a number sent as text.
    if (!data) return 0;
    auto found = data->find("updtime");
    if (found == data->end() || !found->is_number_integer()) return 0;
    return found->get<std::int32_t>();
}

void Http::ClearCache(const std::string& key) const {
    auto path = CachePath(key);
    if (!path) return;
    std::error_code ignored;
    // The error is dropped, so clearing a key without a file is no failure.
    std::filesystem::remove(*path, ignored);
}

bool Http::SaveCache(const std::string& key, const nlohmann::json& data) const {
    return SaveCache(key, data.dump(), true);
}

// sign has to be false for text that already carries a signature for time 0, and true for plain
// JSON; otherwise GetCacheData refuses the file or finds signed text inside it.
bool Http::SaveCache(const std::string& key, const std::string& text, bool sign) const {
    auto path = CachePath(key);
    if (!path) return false;
    std::string content = sign ? net::SignText(text, 0, profile_.key()) : text;
    // Written beside and renamed over, so a failed write leaves the old file whole.
    auto temporary = *path;
    // += extends the file name instead of adding a path element: "shop" becomes "shop.tmp" in the
    // same folder, so the rename stays within one folder.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        // Checked after flush, because buffered bytes may fail to reach the file only then. The
        // enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, *path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// --- downloads

void Http::DownloadFile(const std::string& url, const std::string& filePath, ProgressCallback progress,
                        FailureCallback failed) {
    const auto& folder = engine::Application::PersistentDataPath();
    std::filesystem::path file(filePath);
    if (file.is_relative()) file = folder / file;
    // Tested after a relative path has been joined to the folder, so "../x" is caught here as
    // well. This refusal is logged and does not call failed, unlike an address that is not
    // configured.
    if (filePath.empty() || !InsideFolder(file, folder)) {
        Say(LogLevel::Error, fmt::format("{}: download target is outside the data folder, ignored", profile_.name));
        return;
    }
    if (!Configured(url)) {
        if (failed) failed("no server configured");
        return;
    }
    Run(Download(url, file.lexically_normal(), std::move(progress), std::move(failed)));
}

engine::Routine Http::Download(std::string url, std::filesystem::path file, ProgressCallback progress,
                               FailureCallback failed) {
    Flight flight(*this);
    // One line for a failed download: the caller's, when it has one, or the client's.
    auto fail = [&](LogLevel level, const std::string& reason) {
        if (failed)
            failed(reason);
        else
            Say(level, fmt::format("{}: download {} failed: {}", profile_.name, Endpoint(url), reason));
    };
    auto& transport = HttpTransport::Instance();
    // Asks for the size first: total decides whether anything is left to fetch, where the range
    // ends and when the loop stops.
    HttpTransfer::Options head = TransferOptions(url);
    head.method = HttpTransfer::Method::Head;
    auto transfer = transport.Start(head);
    co_await engine::WaitUntil{[&] {
        transport.Pump();
        return transfer->Done();
    }};
    if (transfer->Failed() || !transfer->ContentLength()) {
        fail(LogLevel::Warning, transfer->Failed() ? transfer->Error() : std::string("no Content-Length"));
        co_return;
    }
    const std::int64_t total = *transfer->ContentLength();
    transfer.reset();

    std::error_code error;
    // The error is not read here, since a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(file.parent_path(), error);
    // Opening for both reading and writing keeps the existing bytes but fails when there is no
    // file; the second open then creates one. Truncating at once would lose the part already
    // downloaded.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!out) {
        fail(LogLevel::Error, "cannot open " + file.filename().string());
        co_return;
    }
    out.seekp(0, std::ios::end);
    std::int64_t done = static_cast<std::int64_t>(out.tellp());
    // Already complete: progress is called once with the file's length, so the caller still learns
    // of the end. This also covers a size of 0.
    if (done >= total) {
        out.close();
        if (progress) progress(done, total);
        co_return;
    }

    HttpTransfer::Options get = TransferOptions(url);
    get.method = HttpTransfer::Method::Get;
    // With 400 of 1000 bytes present this asks for "bytes=400-1000". Range ends are inclusive, so
    // the last byte is 999, but HTTP reads an end beyond the size as the rest of the file.
    // maxBytes is then 600.
    get.range = "bytes=" + std::to_string(done) + "-" + std::to_string(total);
    get.timeoutSeconds = 0;  // a large file may take long: Pause stops it
    get.maxBytes = static_cast<std::size_t>(total - done);
    transfer = transport.Start(get);
    if (transfer->Done() && transfer->Failed()) {
        fail(LogLevel::Warning, transfer->Error());
        co_return;
    }
    while (true) {
        co_await engine::NextFrame{};
        if (done >= total) co_return;
        // Pause ends the routine without calling progress or failed. The bytes written so far stay
        // in the file, and a later DownloadFile continues after them.
        if (Pause) co_return;
        transport.Pump();
        // Taken before Done is tested, so bytes that arrive together with the end of the transfer
        // are still written.
        auto bytes = transfer->TakeBody();
        auto room = static_cast<std::size_t>(total - done);
        if (bytes.size() > room) bytes.resize(room);  // never past the announced size
        if (!bytes.empty()) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Flushed for each piece, so the file's length keeps up with done; that length is the
            // point a later call resumes from.
            out.flush();
            if (!out) {
                fail(LogLevel::Error, "writing " + file.filename().string() + " failed");
                co_return;
            }
            done += static_cast<std::int64_t>(bytes.size());
            if (progress) progress(done, total);
            if (done >= total) co_return;
        }
        if (transfer->Done()) {
            // Nothing more will arrive: a later call continues from the file's length.
            fail(LogLevel::Warning, fmt::format("ended at {} of {} bytes{}", done, total,
                                                transfer->Failed() ? ": " + transfer->Error() : std::string{}));
            co_return;
        }
    }
}

}  // namespace VoreloSDK
