/*
 * Carries out HttpTransfer requests with emscripten_fetch. Start() fills in the request and
 * registers one callback for success and failure, which writes status, length, body and error into
 * the transfer and marks it done. The two objects point at each other, the transfer through easy_
 * and the fetch through userData, until the destructor cuts the link. The body arrives in one
 * piece at the end, so TakeBody() yields nothing before Done().
 */
#include "sdk/HttpTransport.h"

// The browser's transport: the same transfers over the browser's fetch (emscripten_fetch).
// Replies arrive between frames on the main thread; Pump() has nothing to move on. The
// browser follows no redirect we did not ask for only as far as fetch allows, checks
// certificates against its own store (caFile has no meaning here), and gives a reply of
// another origin only when that origin allows ours (CORS).
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace VoreloSDK {
namespace {

emscripten_fetch_t* FetchOf(void* handle) { return static_cast<emscripten_fetch_t*>(handle); }

// The unpacked headers are an array of alternating names and values closed by a null, hence the
// step of 2. Names are compared without regard to case. A value of "1024" gives 1024; one without
// leading digits leaves end at its start and is ignored, so the result stays empty.
std::optional<std::int64_t> ContentLengthOf(emscripten_fetch_t* fetch) {
    size_t size = emscripten_fetch_get_response_headers_length(fetch);
    if (size == 0) return std::nullopt;
    // The reported length leaves out the terminating zero, so one more byte is needed.
    std::vector<char> text(size + 1);
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** lines = emscripten_fetch_unpack_response_headers(text.data());
    std::optional<std::int64_t> length;
    for (char** at = lines; at && at[0] && at[1]; at += 2) {
        if (strcasecmp(at[0], "content-length") == 0) {
            char* end = nullptr;
            long long value = std::strtoll(at[1], &end, 10);
            if (end != at[1] && value >= 0) length = value;
        }
    }
    emscripten_fetch_free_unpacked_response_headers(lines);
    return length;
}

}  // namespace

HttpTransport& HttpTransport::Instance() {
    static HttpTransport transport;
    return transport;
}

HttpTransport::HttpTransport() = default;
HttpTransport::~HttpTransport() = default;

// Closing a fetch that is still under way can itself run the error callback, so userData has to be
// cleared before the close.
HttpTransfer::~HttpTransfer() {
    if (auto* fetch = FetchOf(easy_)) {
        fetch->userData = nullptr;  // a reply still on its way finds nobody
        emscripten_fetch_close(fetch);
    }
}

std::string HttpTransfer::TakeBody() { return std::exchange(body_, {}); }

// Declared by the shared header for the curl transport; here the callback in Start() records the
// outcome.
void HttpTransfer::Finish(int) {}

std::unique_ptr<HttpTransfer> HttpTransport::Start(const HttpTransfer::Options& options) {
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer());
    transfer->maxBytes_ = options.maxBytes;
    // rfind from position 0 tests only the start of the string. The test is case-sensitive and
    // also turns away relative addresses; the transfer returned is already done and failed.
    if (options.url.rfind("http://", 0) != 0 && options.url.rfind("https://", 0) != 0) {
        transfer->done_ = true;
        transfer->error_ = "only http and https addresses are fetched";
        return transfer;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const char* method = options.method == HttpTransfer::Method::Post ? "POST"
                         : options.method == HttpTransfer::Method::Head ? "HEAD" : "GET";
    // The attribute struct was zeroed by its init call, so copying at most size - 1 characters
    // leaves a terminator.
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutSeconds) * 1000;
    attr.userData = transfer.get();
    static const char* const formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    const char* rangeHeaders[] = {"Range", nullptr, nullptr};
    if (options.method == HttpTransfer::Method::Post) {
        // The fetch reads the body through this pointer while the request runs, so it must point
        // into the transfer and not into the caller's options.
        transfer->postBody_ = options.body;
        attr.requestData = transfer->postBody_.data();
        attr.requestDataSize = transfer->postBody_.size();
        attr.requestHeaders = formHeaders;
    } else if (options.method == HttpTransfer::Method::Get && !options.range.empty()) {
        transfer->postBody_ = options.range;  // kept alive for the call below
        rangeHeaders[1] = transfer->postBody_.c_str();
        attr.requestHeaders = rangeHeaders;
    }
    // Captures nothing, so that it converts to the plain function pointer the fetch API takes; the
    // transfer is found through userData.
    auto finished = [](emscripten_fetch_t* fetch) {
        auto* self = static_cast<HttpTransfer*>(fetch->userData);
        if (!self) return;
        self->done_ = true;
        self->status_ = fetch->status;
        self->contentLength_ = ContentLengthOf(fetch);
        auto bytes = static_cast<std::size_t>(fetch->numBytes);
        // The reply is already complete in memory, so the limit only cuts what is kept: with a
        // limit of 10 and 25 bytes received, the first 10 stay and the transfer fails. Returning
        // here lets the size error win over an HTTP status error.
        if (bytes > self->maxBytes_) {
            self->body_.assign(fetch->data, self->maxBytes_);
            self->received_ = self->maxBytes_;
            self->error_ = "reply larger than " + std::to_string(self->maxBytes_) + " bytes";
            return;
        }
        self->body_.assign(fetch->data, bytes);
        self->received_ = bytes;
        // Status 0 means no HTTP reply was obtained at all, so there is no code to report.
        if (self->status_ == 0) self->error_ = "the browser refused or could not reach " + std::string(fetch->url);
        else if (self->status_ >= 400) self->error_ = "HTTP/1.1 " + std::to_string(self->status_);
    };
    attr.onsuccess = finished;
    attr.onerror = finished;
    transfer->easy_ = emscripten_fetch(&attr, options.url.c_str());
    if (!transfer->easy_) {
        transfer->done_ = true;
        transfer->error_ = "cannot start a request";
    }
    return transfer;
}

void HttpTransport::Pump() {}

}  // namespace VoreloSDK
#endif
