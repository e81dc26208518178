#pragma once
// Transfers on libcurl's multi interface, advanced without blocking by Pump(), which the
// request routines call once per frame on the main thread. No thread of our own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace VoreloSDK {

class HttpTransfer {
public:
    enum class Method { Post, Head, Get };
    struct Options {
        Method method = Method::Post;
        std::string url;
        std::string body;        // form-encoded, for Post
        std::string range;       // "bytes=a-b", for Get
        long timeoutSeconds = 15;
        std::size_t maxBytes = 4u << 20;  // a larger reply is refused
        // PEM file of the certificate authorities an https server's chain must end in, in
        // place of the system's store; empty: the system's store.
        std::string caFile;
    };

    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool Done() const { return done_; }
    // A transport error or an HTTP error status; only meaningful once Done().
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    long Status() const { return status_; }
    std::optional<std::int64_t> ContentLength() const { return contentLength_; }
    const std::string& Body() const { return body_; }
    // The bytes received since the last take.
    std::string TakeBody();

private:
    friend class HttpTransport;
    HttpTransfer() = default;
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);
    void Finish(int curlCode);

    void* easy_ = nullptr;
    void* headers_ = nullptr;
    std::string body_, postBody_, error_;
    char errorBuffer_[256] = {};
    std::size_t maxBytes_ = 0, received_ = 0;
    long status_ = 0;
    std::optional<std::int64_t> contentLength_;
    bool done_ = false, tooLarge_ = false;
};

class HttpTransport {
public:
    static HttpTransport& Instance();
    // A transfer that has begun (or, when curl refused it, one already done and failed).
    std::unique_ptr<HttpTransfer> Start(const HttpTransfer::Options& options);
    // Moves every transfer on as far as it can without waiting.
    void Pump();

private:
    HttpTransport();
    ~HttpTransport();
    void* multi_ = nullptr;
    friend class HttpTransfer;
};

}  // namespace VoreloSDK
