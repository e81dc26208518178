#pragma once
// The SDK server's client: signed query strings, form posts, verified replies, bounded
// repeats, signed cache files and resumable downloads. Every request is a routine on the
// persistent host component, advanced once per frame without blocking; results come back
// through callbacks on the main thread. Destroying the host ends its routines without
// callbacks. `instance` is the SDK server's client (key andAdjustToken, host VorSDK); the
// game-server client makes its own from a Profile, so both share one transport.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "net/FormEncoding.h"
#include "sdk/HttpTransport.h"

namespace engine {
class Component;
}

namespace VoreloSDK {

enum class HttpResult { Success = 1, Fail = 2 };

struct ErrorCode {
    static inline const std::int32_t NoNetwork = -1;
    static inline const std::int32_t Resubmit = -2;
    static inline const std::int32_t Unknown = -3;
    static inline const std::int32_t Empty = -4;
    static inline const std::int32_t Busy = -5;
    static inline const std::int32_t Fail = -6;
    static inline const std::int32_t Ban = -7;
    static inline const std::int32_t NotExist = -8;
    static inline const std::int32_t Exists = -9;
    static inline const std::int32_t OK = 1;
};

class Http {
public:
    using Form = net::FormFields;  // a form post's named body fields
    using JsonCallback = std::function<void(bool ok, const std::optional<nlohmann::json>& reply)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;
    using ProgressCallback = std::function<void(std::int64_t done, std::int64_t total)>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    // What differs between the clients that share this transport.
    struct Profile {
        std::string name;                               // prefix of the client's log lines
        std::function<const std::string&()> key;        // the signing key: never logged or sent
        std::function<std::int32_t()> timeoutSeconds;
        // The CA file setting: a PEM file, relative to the data folder unless absolute,
        // trusted in place of the system's store; empty or unset: the system's store.
        std::function<std::string()> caFile;
        std::function<engine::Component*()> host;       // runs the routines; made when missing
        std::function<bool(const std::string& url)> configured;
        std::function<void(const std::string& url)> sayNotConfigured;
        // Where the key is set, for the one line that says a client without it sends nothing.
        std::string keySetting;
        // Every line the client writes goes through here (the default: the platform log).
        std::function<void(engine::LogLevel, const std::string&)> log;
        // When set, a cache file that fails verification is this error line followed by
        // the key; otherwise a warning.
        std::string badCacheLine;
    };

    static Http& instance();  // the installed SdkState's

    Http();  // the SDK server's client
    explicit Http(Profile profile);

    static constexpr std::size_t MaxReplyBytes = 4u << 20;

    bool Pause = false;           // stops a running download at its next step
    bool IsPauseRequest = false;  // holds back posts that have not started sending yet

    std::int32_t Timeout() const;  // seconds, from the settings; at least 1

    static std::string md5(const std::string& text);
    std::string Form_to_Http(const std::map<std::string, std::string>& form,
                             const std::vector<std::string>& exclude = {}) const;
    std::optional<nlohmann::json> Http_to_Json(const std::string& text, std::int64_t time, bool unescape = false) const;
    // The object a caller receives when a request could not be completed.
    static nlohmann::json NetworkFailure();

    // Retrying: at most retry + 1 attempts, one after another; exactly one callback.
    void Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
              JsonCallback callback);
    void Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
              const std::string& cachekey, JsonCallback callback);
    // One attempt, the reply verified with time.
    void Post(const std::string& url, std::int64_t time, const std::optional<Form>& form, JsonCallback callback);
    // One attempt, the reply verified with 0 and kept under cachekey when its code is 1.
    void Post(const std::string& url, const std::optional<Form>& form, const std::string& cachekey,
              JsonCallback callback);
    // One raw attempt.
    void Post(const std::string& url, const std::optional<Form>& form, TextCallback callback);

    // Cache files: the data folder, the key as the file name. A key that is not a plain
    // file name is refused with a log line.
    std::optional<nlohmann::json> GetCacheData(const std::string& key) const;
    std::int32_t GetCacheTime(const std::string& key) const;
    void ClearCache(const std::string& key) const;
    bool SaveCache(const std::string& key, const nlohmann::json& data) const;
    bool SaveCache(const std::string& key, const std::string& text, bool sign = true) const;

    // Resumable: the bytes already in filePath (inside the data folder) count as done. A
    // download that ends short hears failed with the reason when one is given; otherwise
    // the client logs it.
    void DownloadFile(const std::string& url, const std::string& filePath, ProgressCallback progress,
                      FailureCallback failed = nullptr);

    static std::int64_t GetCurTime();

    // Whether url names a server somebody configured (not empty, not a placeholder
    // under ".invalid"). Requests to any other address are not sent.
    static bool IsConfiguredUrl(const std::string& url);

    // Requests and downloads begun and not yet ended (answered, given up, or ended with
    // their host): scripts wait for the server with it. InFlightAll counts every client.
    int InFlight() const { return inFlight_; }
    static int InFlightAll();

private:
    // Counts a routine in flight for as long as it lives.
    struct Flight {
        explicit Flight(Http& http);
        ~Flight();
        Flight(const Flight&) = delete;
        Flight& operator=(const Flight&) = delete;
        Http& http_;
        int& all_;  // the SDK state's count of every client
    };
    int inFlight_ = 0;
    Profile profile_;
    bool saidNoKey_ = false;

    struct Attempt {
        bool ok = false;
        bool notSent = false;  // refused before sending: no point in repeating
        std::string text;
        std::optional<nlohmann::json> reply;
    };
    engine::Routine RawAttempt(std::string url, std::optional<Form> form, Attempt& out);
    engine::Routine VerifiedAttempt(std::string url, std::int64_t time, std::optional<Form> form, Attempt& out);
    engine::Routine CachedAttempt(std::string url, std::optional<Form> form, std::string cachekey, Attempt& out);
    engine::Routine Retrying(std::string url, std::int64_t time, std::int32_t retry, std::optional<Form> form,
                             std::string cachekey, JsonCallback callback);
    engine::Routine Download(std::string url, std::filesystem::path file, ProgressCallback progress,
                             FailureCallback failed);
    void Run(engine::Routine routine);
    void Say(engine::LogLevel level, const std::string& text) const;
    bool Configured(const std::string& url) const;
    // A client without its key sends nothing: its requests could only be refused.
    bool HasKey();
    std::optional<std::filesystem::path> CachePath(const std::string& key) const;
    // A transfer's options of this client: the address, its time-out and certificate authorities.
    HttpTransfer::Options TransferOptions(const std::string& url) const;
};

}  // namespace VoreloSDK
