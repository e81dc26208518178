#include "server/HttpFront.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fmt/format.h>

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// Sockets and timers bound to one I/O thread's context, without the type-erased executor.
using Executor = asio::io_context::executor_type;
using Socket = tcp::socket::rebind_executor<Executor>::other;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Executor>;
using boost::system::error_code;

// Files kept back from connections for the database, logs and the listening socket.
constexpr std::size_t ReservedFiles = 64;
// How long a refused client may go on sending before its connection is closed: long enough
// for it to read the refusal rather than a reset.
constexpr auto LingerTime = std::chrono::seconds(2);
// The most of a request read before its parser takes over: most requests whole.
constexpr std::size_t FirstRead = 4096;

// A file's bytes [offset, offset + length) as Beast's file body reads them.
class FileWindow {
public:
    bool is_open() const { return file_.is_open(); }
    void close(error_code& ec) { file_.close(ec); }
    void open(char const* path, beast::file_mode mode, error_code& ec) { file_.open(path, mode, ec); }
    std::uint64_t size(error_code& ec) const {
        ec = {};
        return length_;
    }
    std::uint64_t pos(error_code& ec) const { return file_.pos(ec); }
    void seek(std::uint64_t offset, error_code& ec) { file_.seek(offset, ec); }
    std::size_t read(void* buffer, std::size_t n, error_code& ec) const { return file_.read(buffer, n, ec); }
    std::size_t write(void const* buffer, std::size_t n, error_code& ec) { return file_.write(buffer, n, ec); }

    std::uint64_t Total(error_code& ec) const { return file_.size(ec); }
    void Window(std::uint64_t offset, std::uint64_t length, error_code& ec) {
        file_.seek(offset, ec);
        length_ = length;
    }

private:
    beast::file file_;
    std::uint64_t length_ = 0;
};

// The part of a file of total bytes a Range header asks for: [first, last], or nullopt for
// the whole file (no range, several, or one not understood); first past the end is refused.
struct ByteRange {
    std::uint64_t first = 0, last = 0;
    bool unsatisfiable = false;
};
std::optional<ByteRange> RangeOf(std::string_view header, std::uint64_t total) {
    constexpr std::string_view unit = "bytes=";
    if (!header.starts_with(unit) || header.find(',') != std::string_view::npos) return std::nullopt;
    header.remove_prefix(unit.size());
    auto dash = header.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view text) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return value;
    };
    auto first = number(header.substr(0, dash)), last = number(header.substr(dash + 1));
    ByteRange range;
    if (!first) {  // "-n": the last n bytes
        if (!last || *last == 0) return std::nullopt;
        range.first = total - std::min(total, *last);
    } else {
        range.first = *first;
    }
    if (range.first >= total) return ByteRange{0, 0, true};
    // A client may ask past the end (a resumable download asks up to the size it was told).
    range.last = last && first ? std::min(*last, total - 1) : total - 1;
    if (range.last < range.first) return std::nullopt;
    return range;
}

template <class Body>
struct Outgoing {
    explicit Outgoing(http::response<Body> m) : message(std::move(m)), serializer(message) {}
    http::response<Body> message;
    http::response_serializer<Body> serializer;
};

struct RouteEntry {
    std::string method, prefix;
    HttpHandler handler;
    HttpQuickHandler quick;
};

// Threads for the sockets when the setting leaves it open: one for each core the process may
// run on (taskset, a container's share), at most 4, since beyond that the workers' database
// work, not the I/O, is what a request waits for.
int IoThreadsFor(int setting) {
    if (setting > 0) return setting;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    int usable = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return std::clamp(usable, 1, 4);
}

}  // namespace

class Connection;

struct HttpFront::Impl {
    Impl(HttpFrontOptions o, HttpLog l) : options(std::move(o)), log(std::move(l)) {
        for (int i = IoThreadsFor(options.limits.ioThreads); i > 0; --i)
            contexts.push_back(std::make_unique<asio::io_context>(1));
    }

    HttpFrontOptions options;
    HttpLog log;
    std::vector<RouteEntry> routes;
    // A context for each I/O thread, run by that thread alone: a connection lives on one, so
    // its handlers never run at once and need no strand, and a post to it takes no shared lock.
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<asio::executor_work_guard<Executor>> work;
    // The acceptor lives on the first context; its thread alone touches it.
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptPause;
    std::size_t nextContext = 0;  // where the next connection goes, in turn
    std::optional<asio::thread_pool> workers;
    std::vector<std::thread> ioThreads;
    std::atomic<bool> stopping{false};
    std::size_t maxConnections = 0;
    int port = 0;

    // The open connections and how many each address holds.
    mutable std::mutex mutex;
    std::condition_variable drained;
    std::unordered_map<Connection*, std::weak_ptr<Connection>> open;
    std::unordered_map<std::string, int> perAddress;
    std::mutex runMutex;
    std::condition_variable stopped;
    bool running = false;

    void Log(std::string_view line) const {
        if (log) log(line);
    }
    const RouteEntry* Find(std::string_view method, std::string_view path, bool& otherMethod) const;
    void Accept();
    void Admit(Socket socket);
    void Forget(Connection* connection, const std::string& address);
};

// One client connection: reads a request under its deadlines, answers it on its I/O thread or
// hands it to a worker, writes the reply, and waits for the next one holding nothing but the
// socket, its timer and its read buffer. Every handler runs on the connection's I/O thread.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpFront::Impl& front, Socket socket, std::string address)
        : front_(front), socket_(std::move(socket)), timer_(socket_.get_executor()), address_(std::move(address)) {}
    ~Connection() { front_.Forget(this, address_); }

    void Start() {
        Arm(std::chrono::seconds(front_.options.limits.headerSeconds));
        WaitForRequest();
    }
    Executor GetExecutor() { return socket_.get_executor(); }
    // On Stop(): a connection between requests, or still within a request's headers, closes;
    // one with a request in hand (its body arriving, or being answered) answers it and closes
    // after.
    void Drain() {
        if (state_ == State::Idle || state_ == State::Header) Close();
    }
    void Close() {
        error_code ignored;
        closed_ = true;
        timer_.cancel();
        socket_.close(ignored);
    }

private:
    enum class State { Idle, Header, Body, Handling, Writing };

    // The connection's deadline. Setting one later than the timer's wait leaves the timer be:
    // when it fires early it waits again for the deadline then in force. So a kept-alive
    // connection's many deadlines cost a timer operation every few seconds, not several a
    // request; only a deadline sooner than the wait moves the timer.
    void Arm(Clock::duration after) { ArmAt(Clock::now() + after); }
    void ArmAt(Clock::time_point at) {
        if (closed_) return;
        deadline_ = at;
        if (!timing_ || at < timer_.expiry()) Wait(at);
    }
    void Disarm() { deadline_ = Clock::time_point::max(); }
    void Wait(Clock::time_point until) {
        timing_ = true;
        timer_.expires_at(until);  // a wait pending completes as cancelled
        timer_.async_wait([self = shared_from_this()](error_code ec) {
            if (ec == asio::error::operation_aborted || self->closed_) return;
            auto now = Clock::now();
            if (self->deadline_ <= now) return self->Close();
            // While a handler has the request there is no deadline: look again in a while.
            self->Wait(self->deadline_ == Clock::time_point::max() ? now + std::chrono::minutes(1) : self->deadline_);
        });
    }

    // Waits for the next request. A kept-alive connection reads its first bytes straight into
    // the buffer its last request left: while the socket is known to be empty such a read
    // waits without a system call, where a wait for readiness re-arms the poller every time.
    // A new connection waits for readiness, holding no buffer until a byte comes.
    // The first request's deadline runs from the accept; a kept-alive connection's from its
    // first byte, after an idle wait of its own.
    void WaitForRequest() {
        state_ = State::Idle;
        if (front_.stopping) return Close();
        const auto headerTime = std::chrono::seconds(front_.options.limits.headerSeconds);
        if (requests_ == 0) {
            return socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](error_code ec) {
                if (ec || self->front_.stopping) return self->Close();
                self->ReadHeader();
            });
        }
        if (buffer_.size() > 0) {
            Arm(headerTime);
            return ReadHeader();
        }
        Arm(std::chrono::seconds(std::max(1, front_.options.keepAliveSeconds)));
        auto space = buffer_.prepare(std::min<std::size_t>(FirstRead, buffer_.max_size()));
        socket_.async_read_some(space, [self = shared_from_this(), headerTime](error_code ec, std::size_t n) {
            if (ec || self->front_.stopping) return self->Close();
            self->buffer_.commit(n);
            self->Arm(headerTime);
            self->ReadHeader();
        });
    }

    void ReadHeader() {
        state_ = State::Header;
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(front_.options.limits.maxHeaderBytes));
        parser_->body_limit(front_.options.limits.maxBodyBytes);
        http::async_read_header(socket_, buffer_, *parser_, [self = shared_from_this()](error_code ec, std::size_t) {
            self->OnHeader(ec);
        });
    }

    void OnHeader(error_code ec) {
        if (ec) return Failed(ec);
        auto& request = parser_->get();
        bool sized = parser_->content_length().has_value() || parser_->chunked();
        if (!sized && (request.method() == http::verb::post || request.method() == http::verb::put ||
                       request.method() == http::verb::patch))
            return Refuse(http::status::length_required, "no Content-Length");
        if (parser_->is_done()) return Dispatch();
        state_ = State::Body;
        bodyStarted_ = Clock::now();
        if (beast::iequals(request[http::field::expect], "100-continue")) return Continue();
        ReadBody();
    }

    // A client that asked to be told before it sends its body.
    void Continue() {
        static const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(socket_, asio::buffer(interim), [self = shared_from_this()](error_code ec, std::size_t) {
            if (ec) return self->Close();
            self->ReadBody();
        });
    }

    // Each byte received earns the body more time: a client that stops sending, or sends
    // slower than the minimum rate, runs out of it.
    void ReadBody() {
        ArmAt(bodyStarted_ + std::chrono::seconds(front_.options.limits.bodyGraceSeconds) +
              Earned(parser_->get().body().size()));
        http::async_read_some(socket_, buffer_, *parser_, [self = shared_from_this()](error_code ec, std::size_t) {
            if (ec) return self->Failed(ec);
            if (self->parser_->is_done()) return self->Dispatch();
            self->ReadBody();
        });
    }

    // A request the parser refused is answered; a connection that broke or ran out of time
    // is closed.
    void Failed(error_code ec) {
        if (ec == http::error::header_limit) return Refuse(http::status::request_header_fields_too_large, "header too large");
        if (ec == http::error::body_limit) return Refuse(http::status::payload_too_large, "body too large");
        if (ec == http::error::bad_content_length) return Refuse(http::status::bad_request, "bad Content-Length");
        if (ec.category() == http::make_error_code(http::error::header_limit).category() &&
            ec != http::error::end_of_stream &&
            ec != http::error::partial_message)
            return Refuse(http::status::bad_request, "malformed request");
        Close();
    }

    void Dispatch() {
        state_ = State::Handling;
        Disarm();
        ++requests_;
        auto& message = parser_->get();
        HttpRequest request;
        request.method = std::string(message.method_string());
        std::string_view target(message.target().data(), message.target().size());
        auto mark = target.find('?');
        request.path = std::string(target.substr(0, mark));
        if (mark != std::string_view::npos) request.query = std::string(target.substr(mark + 1));
        request.host = std::string(message[http::field::host]);
        request.body = std::move(message.body());
        request.peer = address_;
        request.origin = std::string(message[http::field::origin]);
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        head_ = message.method() == http::verb::head;
        range_ = std::string(message[http::field::range]);
        bool otherMethod = false;
        const RouteEntry* route = front_.Find(head_ ? "GET" : request.method, request.path, otherMethod);
        if (!route) {
            front_.Log(fmt::format("{} {} {}", request.method, request.path, otherMethod ? 405 : 404));
            return Reply({otherMethod ? 405 : 404, otherMethod ? "method not allowed" : "not found"});
        }
        if (route->quick) {
            std::optional<HttpReply> reply;
            try {
                reply = route->quick(request);
            } catch (const std::exception& error) {
                front_.Log(fmt::format("{} handler error: {}", request.path, error.what()));
                reply = HttpReply{500, "server error"};
            }
            if (reply) return Reply(std::move(*reply));
        }
        asio::post(*front_.workers, [self = shared_from_this(), request = std::move(request), route] {
            HttpReply reply;
            try {
                reply = route->handler(request);
            } catch (const std::exception& error) {
                self->front_.Log(fmt::format("{} handler error: {}", request.path, error.what()));
                reply = {500, "server error"};
            }
            asio::post(self->GetExecutor(), [self, reply = std::move(reply)]() mutable { self->Reply(std::move(reply)); });
        });
    }

    void Reply(HttpReply reply) {
        const auto& options = front_.options;
        bool again = keepAlive_ && !front_.stopping && requests_ < std::max(1, options.keepAliveRequests);
        if (!reply.file.empty()) return SendFile(reply, again);
        auto response = Text(static_cast<http::status>(reply.status), std::move(reply.body), reply.contentType, again);
        for (const auto& [name, value] : reply.headers) response.set(name, value);
        Answer(std::move(response), again);
    }

    void Refuse(http::status status, std::string_view why) {
        front_.Log(fmt::format("- - {}: {}", static_cast<int>(status), why));
        version_ = 11;
        head_ = false;
        Send(Text(status, std::string(why), "text/plain; charset=utf-8", false), false);
    }

    http::response<http::string_body> Text(http::status status, std::string body, std::string_view type, bool again) {
        http::response<http::string_body> response(status, version_);
        response.set(http::field::content_type, beast::string_view(type.data(), type.size()));
        response.body() = std::move(body);
        response.keep_alive(again);
        response.prepare_payload();
        return response;
    }

    // The reply, or for HEAD its header alone.
    template <class Body>
    void Answer(http::response<Body> response, bool again) {
        if (!head_) return Send(std::move(response), again);
        http::response<http::empty_body> header(std::move(response.base()));
        Send(std::move(header), again);
    }

    void SendFile(const HttpReply& reply, bool again) {
        FileWindow file;
        error_code ec;
        file.open(reply.file.c_str(), beast::file_mode::scan, ec);
        std::uint64_t total = ec ? 0 : file.Total(ec);
        if (ec) {
            front_.Log(fmt::format("cannot read {}: {}", reply.file.string(), ec.message()));
            return Answer(Text(http::status::internal_server_error, "cannot read the file", "text/plain; charset=utf-8", again), again);
        }
        auto range = RangeOf(range_, total);
        if (range && range->unsatisfiable) {
            auto refused = Text(http::status::range_not_satisfiable, "", "text/plain; charset=utf-8", again);
            refused.set(http::field::content_range, fmt::format("bytes */{}", total));
            return Answer(std::move(refused), again);
        }
        std::uint64_t first = range ? range->first : 0, length = range ? range->last - range->first + 1 : total;
        file.Window(first, length, ec);
        http::response<http::basic_file_body<FileWindow>> response(range ? http::status::partial_content : http::status::ok,
                                                                    version_);
        if (!ec) response.body().reset(std::move(file), ec);
        if (ec) return Close();
        response.set(http::field::content_type, reply.contentType);
        response.set(http::field::accept_ranges, "bytes");
        for (const auto& [name, value] : reply.headers) response.set(name, value);
        if (range) response.set(http::field::content_range, fmt::format("bytes {}-{}/{}", range->first, range->last, total));
        response.keep_alive(again);
        response.prepare_payload();
        Answer(std::move(response), again);
    }

    // Writes in steps, each with a deadline that grows with the bytes taken: a large reply to
    // a slow but steady reader goes out, a reader that stops is closed.
    template <class Body>
    void Send(http::response<Body> response, bool again) {
        state_ = State::Writing;
        writeStarted_ = Clock::now();
        written_ = 0;
        SendSome(std::make_shared<Outgoing<Body>>(std::move(response)), again);
    }
    template <class Body>
    void SendSome(std::shared_ptr<Outgoing<Body>> out, bool again) {
        ArmAt(writeStarted_ + std::chrono::seconds(front_.options.limits.writeSeconds) + Earned(written_));
        http::async_write_some(socket_, out->serializer, [self = shared_from_this(), out, again](error_code ec, std::size_t n) {
            if (ec) return self->Close();
            self->written_ += n;
            if (!out->serializer.is_done()) return self->SendSome(out, again);
            self->parser_.reset();
            if (again) return self->WaitForRequest();
            self->Linger();
        });
    }

    // The time bytes earn at the minimum rate.
    Clock::duration Earned(std::size_t bytes) const {
        auto rate = static_cast<double>(std::max<std::size_t>(1, front_.options.limits.minBodyRate));
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(static_cast<double>(bytes) / rate));
    }

    // Closing with unread bytes would reset the connection and could lose the reply: the
    // sending side is shut and what else arrives is read and dropped, for a bounded time.
    void Linger() {
        state_ = State::Idle;
        error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        buffer_.clear();
        Arm(LingerTime);
        Discard();
    }
    void Discard() {
        socket_.async_read_some(asio::buffer(scratch_), [self = shared_from_this()](error_code ec, std::size_t) {
            if (ec) return self->Close();
            self->Discard();
        });
    }

    HttpFront::Impl& front_;
    Socket socket_;
    Timer timer_;
    Clock::time_point deadline_ = Clock::time_point::max();
    bool timing_ = false;  // a wait is set on the timer
    bool closed_ = false;
    std::string address_;
    beast::flat_buffer buffer_{front_.options.limits.maxHeaderBytes + 1024};
    std::optional<http::request_parser<http::string_body>> parser_;
    std::array<char, 1024> scratch_{};
    State state_ = State::Idle;
    Clock::time_point bodyStarted_, writeStarted_;
    std::size_t written_ = 0;
    int requests_ = 0;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    bool head_ = false;
    std::string range_;
};

const RouteEntry* HttpFront::Impl::Find(std::string_view method, std::string_view path, bool& otherMethod) const {
    const RouteEntry* best = nullptr;
    for (const auto& route : routes) {
        if (!path.starts_with(route.prefix)) continue;
        if (route.method != method) {
            otherMethod = true;
            continue;
        }
        if (!best || route.prefix.size() > best->prefix.size()) best = &route;
    }
    return best;
}

void HttpFront::Impl::Accept() {
    // The connections are dealt to the I/O threads in turn; they are long-lived, so turns
    // spread them as evenly as any measure would.
    auto& context = *contexts[nextContext++ % contexts.size()];
    acceptor->async_accept(context.get_executor(), [this](error_code ec, Socket socket) {
        if (stopping || !acceptor->is_open()) return;
        if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space) {
            // Out of files: the queue waits rather than the accept loop spinning on the error.
            Log("out of file descriptors: accepting again in 100 ms");
            acceptPause->expires_after(std::chrono::milliseconds(100));
            acceptPause->async_wait([this](error_code) {
                if (!stopping) Accept();
            });
            return;
        }
        if (!ec) Admit(std::move(socket));
        Accept();
    });
}

void HttpFront::Impl::Admit(Socket socket) {
    error_code ec;
    auto remote = socket.remote_endpoint(ec);
    if (ec) return;
    std::string address = remote.address().to_string();
    {
        std::lock_guard lock(mutex);
        int& held = perAddress[address];
        if (held >= options.limits.connectionsPerAddress || open.size() >= maxConnections) {
            if (held == 0) perAddress.erase(address);
            return;  // the socket closes as it goes out of scope
        }
        ++held;
    }
    socket.set_option(tcp::no_delay(true), ec);
    auto connection = std::make_shared<Connection>(*this, std::move(socket), address);
    {
        std::lock_guard lock(mutex);
        open.emplace(connection.get(), connection);
    }
    asio::dispatch(connection->GetExecutor(), [connection] { connection->Start(); });
}

void HttpFront::Impl::Forget(Connection* connection, const std::string& address) {
    std::lock_guard lock(mutex);
    open.erase(connection);
    if (auto held = perAddress.find(address); held != perAddress.end() && --held->second <= 0) perAddress.erase(held);
    if (open.empty()) drained.notify_all();
}

HttpFront::HttpFront(HttpFrontOptions options, HttpLog log)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(log))) {}

HttpFront::~HttpFront() { Stop(); }

void HttpFront::Route(std::string method, std::string prefix, HttpHandler handler, HttpQuickHandler quick) {
    impl_->routes.push_back({std::move(method), std::move(prefix), std::move(handler), std::move(quick)});
}

int HttpFront::Bind() {
    auto& m = *impl_;
    if (m.port) return m.port;
    error_code ec;
    auto address = asio::ip::make_address(m.options.address, ec);
    if (ec) throw std::runtime_error("cannot listen on " + m.options.address + ": not an address");
    tcp::endpoint endpoint(address, static_cast<std::uint16_t>(m.options.port));
    m.acceptor.emplace(*m.contexts.front());
    m.acceptor->open(endpoint.protocol(), ec);
    if (!ec) m.acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) m.acceptor->bind(endpoint, ec);
    if (!ec) m.acceptor->listen(std::max(1, m.options.backlog), ec);
    if (ec) {
        m.acceptor.reset();
        throw std::runtime_error("cannot listen on " + m.options.address + ":" + std::to_string(m.options.port) +
                                 ": " + ec.message());
    }
    m.port = m.acceptor->local_endpoint().port();
    rlimit files{};
    std::size_t available = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
                                ? static_cast<std::size_t>(files.rlim_cur)
                                : static_cast<std::size_t>(m.options.limits.maxConnections) + ReservedFiles;
    m.maxConnections = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, m.options.limits.maxConnections)),
                                             available > 2 * ReservedFiles ? available - ReservedFiles : available / 2);
    if (m.maxConnections < static_cast<std::size_t>(m.options.limits.maxConnections))
        m.Log(fmt::format("open connections capped at {} by the limit of {} open files", m.maxConnections, available));
    return m.port;
}

void HttpFront::Start() {
    auto& m = *impl_;
    Bind();
    std::lock_guard lock(m.runMutex);
    if (m.running) return;
    m.running = true;
    m.stopping = false;
    for (auto& context : m.contexts) m.work.push_back(asio::make_work_guard(*context));
    m.workers.emplace(static_cast<std::size_t>(std::max(1, m.options.workers)));
    m.acceptPause.emplace(*m.contexts.front());
    asio::post(*m.contexts.front(), [&m] { m.Accept(); });
    for (auto& context : m.contexts) m.ioThreads.emplace_back([&context = *context] { context.run(); });
}

void HttpFront::Run() {
    Start();
    std::unique_lock lock(impl_->runMutex);
    impl_->stopped.wait(lock, [this] { return !impl_->running; });
}

void HttpFront::Stop() {
    auto& m = *impl_;
    {
        std::lock_guard lock(m.runMutex);
        if (!m.running) {
            m.acceptor.reset();
            return;
        }
    }
    m.stopping = true;
    asio::post(*m.contexts.front(), [&m] {
        error_code ignored;
        m.acceptor->close(ignored);
        m.acceptPause->cancel();
    });
    // The connections are taken out from under the lock: the last owner of one may be this
    // thread, and its destructor takes the lock.
    auto each = [&m](void (Connection::*what)()) {
        std::vector<std::shared_ptr<Connection>> connections;
        {
            std::lock_guard lock(m.mutex);
            for (auto& [raw, weak] : m.open)
                if (auto connection = weak.lock()) connections.push_back(std::move(connection));
        }
        for (auto& connection : connections)
            asio::post(connection->GetExecutor(), [connection, what] { ((*connection).*what)(); });
    };
    each(&Connection::Drain);
    {
        std::unique_lock lock(m.mutex);
        m.drained.wait_for(lock, std::chrono::seconds(std::max(0, m.options.limits.drainSeconds)),
                           [&m] { return m.open.empty(); });
    }
    each(&Connection::Close);
    m.work.clear();
    m.workers->join();
    for (auto& thread : m.ioThreads) thread.join();
    m.ioThreads.clear();
    for (auto& context : m.contexts) context->restart();
    {
        std::lock_guard lock(m.runMutex);
        m.running = false;
        m.acceptor.reset();
        m.port = 0;
    }
    m.stopped.notify_all();
}

int HttpFront::Port() const { return impl_->port; }

int HttpFront::IoThreads() const { return static_cast<int>(impl_->contexts.size()); }

std::size_t HttpFront::OpenConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->open.size();
}

std::size_t RaiseOpenFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return 0;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    return files.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(files.rlim_cur);
}

}  // namespace server
