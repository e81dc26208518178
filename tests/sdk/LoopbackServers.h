#pragma once
// Servers on 127.0.0.1 for the HTTP client's tests: an HTTP or HTTPS server with handlers of
// the test's own, and a bare listener that misbehaves (drops, resets or stalls every
// connection) and counts the connections it took.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/Engine.h"

namespace sdktest {

// Steps frames until done() holds, a millisecond apart so that the network (real time)
// keeps pace with the frames (virtual time); bounded in frames and in wall time.
template <class F>
bool StepUntil(engine::Engine& engine, F done, int maxFrames = 30000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < deadline; ++i) {
        if (done()) return true;
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class LoopbackHttp {
public:
    LoopbackHttp() : LoopbackHttp(std::make_unique<httplib::Server>(), "http") {}
    // An https server of a certificate file and its key file (PEM).
    LoopbackHttp(const std::string& certFile, const std::string& keyFile)
        : LoopbackHttp(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), "https") {}

private:
    LoopbackHttp(std::unique_ptr<httplib::Server> owned, std::string scheme)
        : owned_(std::move(owned)), server(*owned_), scheme_(std::move(scheme)) {}
    std::unique_ptr<httplib::Server> owned_;

public:
    httplib::Server& server;

    // Call after the handlers are set.
    void Start() {
        server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackHttp() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path = "", const std::string& host = "127.0.0.1") const {
        return scheme_ + "://" + host + ":" + std::to_string(port_) + "/" + path;
    }

private:
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

class FaultyListener {
public:
    enum class Mode { Drop, Reset, Stall };

    explicit FaultyListener(Mode mode) : mode_(mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FaultyListener() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(fd_);
    }
    int Connections() const { return connections_; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + path; }

private:
    void Serve() {
        // Bounded: the test ends it, and it never runs longer than a minute.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            ++connections_;
            if (mode_ == Mode::Stall) {
                held_.push_back(client);
                continue;
            }
            if (mode_ == Mode::Reset) {
                linger l{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            }
            ::close(client);
        }
    }

    Mode mode_;
    int fd_ = -1, port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace sdktest
