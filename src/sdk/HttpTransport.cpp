/*
 * Runs HTTP requests on one libcurl multi handle. Start() sets up an easy handle and attaches it;
 * from then on the transfer moves on inside Pump(), where curl calls Write() for incoming bytes
 * and Finish() records the outcome. curl holds raw pointers into the HttpTransfer, so the object
 * must stay at its address until its destructor detaches the handle. The multi handle is shared
 * without a lock, so these calls belong on one thread.
 */
#include "sdk/HttpTransport.h"

// The browser build has its own transport over fetch (HttpTransportFetch.cpp).
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <utility>

namespace VoreloSDK {

HttpTransport& HttpTransport::Instance() {
    static HttpTransport transport;
    return transport;
}

HttpTransport::HttpTransport() {
    // curl's global state has to exist before any handle is made; the destructor undoes the two
    // steps in reverse.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpTransport::~HttpTransport() {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

// The easy handle must leave the multi handle before it is freed; for a transfer still running
// this ends it early. curl only borrows the header list, so that is freed last. Because Instance()
// is used here, transfers must be gone before the static transport is destroyed.
HttpTransfer::~HttpTransfer() {
    if (easy_) {
        curl_multi_remove_handle(static_cast<CURLM*>(HttpTransport::Instance().multi_), static_cast<CURL*>(easy_));
        curl_easy_cleanup(static_cast<CURL*>(easy_));
    }
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

// Empties body_ but leaves received_ alone, so maxBytes_ bounds the whole transfer and not just
// the bytes waiting here.
std::string HttpTransfer::TakeBody() { return std::exchange(body_, {}); }

std::size_t HttpTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    // With a limit of 10 and 8 received, a piece of 5 adds 2 bytes and returns 0, and the short
    // count makes curl stop. A piece of 2 fits exactly and is accepted.
    if (transfer.received_ + bytes > transfer.maxBytes_) {
        // Keep what fits (a download's last piece), then curl ends the transfer.
        transfer.body_.append(data, transfer.maxBytes_ - transfer.received_);
        transfer.received_ = transfer.maxBytes_;
        transfer.tooLarge_ = true;
        return 0;
    }
    transfer.received_ += bytes;
    transfer.body_.append(data, bytes);
    return bytes;
}

void HttpTransfer::Finish(int curlCode) {
    done_ = true;
    auto* easy = static_cast<CURL*>(easy_);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status_);
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        contentLength_ = length;
    // The size check comes first because the refused piece also makes curl report a write error,
    // which would hide the real cause. A 3xx reply sets no error: redirects are not followed, and
    // the caller sees the status.
    if (tooLarge_) {
        error_ = "reply larger than " + std::to_string(maxBytes_) + " bytes";
    } else if (curlCode != CURLE_OK) {
        error_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status_ >= 400) {
        error_ = "HTTP/1.1 " + std::to_string(status_);
    }
}

std::unique_ptr<HttpTransfer> HttpTransport::Start(const HttpTransfer::Options& options) {
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer());
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->done_ = true;
        transfer->error_ = "cannot make a request";
        return transfer;
    }
    transfer->easy_ = easy;
    transfer->maxBytes_ = options.maxBytes;
    curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        // Only these authorities: a deployment's private CA does not widen what else is trusted.
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    switch (options.method) {
    case HttpTransfer::Method::Post:
        // curl does not copy the data given to CURLOPT_POSTFIELDS, so the body is kept in the
        // transfer for as long as the handle lives.
        transfer->postBody_ = options.body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody_.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->postBody_.size()));
        break;
    case HttpTransfer::Method::Head: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
    case HttpTransfer::Method::Get:
        if (!options.range.empty()) {
            transfer->headers_ = curl_slist_append(nullptr, ("Range: " + options.range).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(transfer->headers_));
        }
        break;
    }
    // On failure the handle is freed here and easy_ cleared, or the destructor would free it
    // again.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        transfer->easy_ = nullptr;
        transfer->done_ = true;
        transfer->error_ = "cannot start a request";
    }
    return transfer;
}

void HttpTransport::Pump() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    // One call can complete several transfers, so the queue is read until empty. A finished handle
    // stays attached until its HttpTransfer is destroyed.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        if (transfer) transfer->Finish(message->data.result);
    }
}

}  // namespace VoreloSDK
#endif
