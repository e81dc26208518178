// morvanta-server: the reference SDK server and game servers on a local database.

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "server/DemoData.h"
#include "server/SdkServer.h"

namespace {

// Takes the whole file as the key and strips line ends from its back only: "abc\r\n" gives "abc",
// while spaces and inner newlines stay part of the key. A file that cannot be opened throws, which
// main turns into exit code 1.
std::string ReadKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the key file " + path);
    struct stat info {};
    // Any group or other bit triggers the warning, so 0640 does and 0600 does not. It is only a
    // warning: the key is read all the same, and a failed stat is passed over.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)))
        std::cerr << "morvanta-server: the key file " << path << " is open to other users; make it 0600\n";
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return key;
}

// A key from its file when given, else from the environment variable; empty when neither.
std::string ReadKey(const std::string& file, const char* variable) {
    // A named file settles it: the environment is not consulted even when the file turns out
    // empty.
    if (!file.empty()) return ReadKeyFile(file);
    const char* key = std::getenv(variable);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return key ? key : "";
}

// Compares the text without resolving names. The result decides only whether main prints its
// warning, not whether the server listens.
bool Loopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "localhost" || address.starts_with("127.");
}

// The data folder holds the database and the update files: only its owner enters it.
void MakeDataFolder(const std::string& dataDir) {
    // An existing folder is no error here. Either call throws on failure, which ends the start.
    std::filesystem::create_directories(dataDir);
    // Replace sets the mode to exactly 0700 at each start, so wider permissions given to an
    // existing folder are taken away again.
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

std::unique_ptr<server::Storage> OpenDatabase(const std::string& db, const std::string& dataDir) {
    // The URL test comes first, as any other text that is not empty is taken for an SQLite file
    // name.
    if (server::IsPostgresUrl(db)) return server::OpenPostgresStorage(db);
    if (!db.empty()) return server::OpenSqliteStorage(db);
    return server::OpenSqliteStorage(std::filesystem::path(dataDir) / "sdkserver.db");
}

// The HTTP front's deadlines and limits.
void AddFrontOptions(CLI::App& app, server::HttpLimits& limits) {
    // Each option is bound to a field of limits, which parsing writes directly, so the object must
    // live until then. capture_default_str reads the field when it is called, so the help shows
    // the struct's own defaults.
    const char* const group = "HTTP front (deadlines and bounds on each connection)";
    app.add_option("--io-threads", limits.ioThreads,
                   "threads reading and writing the sockets, which also answer what needs no database "
                   "(0: one for each core the process may run on, at most 4)")
        ->capture_default_str()->group(group);
    app.add_option("--header-seconds", limits.headerSeconds,
                   "seconds for a request's line and headers to arrive, from its first byte")
        ->capture_default_str()->group(group);
    app.add_option("--body-grace-seconds", limits.bodyGraceSeconds,
                   "seconds a body is given before its minimum rate counts")
        ->capture_default_str()->group(group);
    app.add_option("--min-body-rate", limits.minBodyRate, "bytes a second a body must arrive at, and a reply be taken at, on average")
        ->capture_default_str()->group(group);
    app.add_option("--write-seconds", limits.writeSeconds, "seconds for a client to take its reply, besides its bytes at the minimum rate")
        ->capture_default_str()->group(group);
    app.add_option("--max-header-bytes", limits.maxHeaderBytes, "request line and headers larger are answered 431")
        ->capture_default_str()->group(group);
    app.add_option("--max-body-bytes", limits.maxBodyBytes, "bodies larger are answered 413")->capture_default_str()->group(group);
    app.add_option("--connections-per-address", limits.connectionsPerAddress,
                   "open connections one client address may hold; more are closed at once")
        ->capture_default_str()->group(group);
    app.add_option("--max-connections", limits.maxConnections,
                   "open connections in all (capped by the limit of open files)")
        ->capture_default_str()->group(group);
    app.add_option("--drain-seconds", limits.drainSeconds,
                   "on SIGTERM, seconds for the requests in hand to be answered before the rest are closed")
        ->capture_default_str()->group(group);
}

}  // namespace

// Declares the options, parses them, reads the keys, prepares the folder and database, then serves
// until a signal arrives. Returns 0 after a normal stop, 2 without an SDK key and 1 for an
// exception from the setup or the run; parsing has exit codes of its own.
int main(int argc, char** argv) {
    CLI::App app{"morvanta-server: the reference SDK server (server time, leaderboards, feedback) and game servers "
                 "(accounts, saves, boards, mail, gift cards, orders, logs)"};
    server::ServerOptions options;
    std::string dataDir = "server-data", db, sdkKeyFile, frameworkKeyFile, clientTextFile;
    bool demoData = false;
    app.add_option("--address", options.address, "address to listen on (loopback unless told otherwise)")
        ->capture_default_str();
    app.add_option("--port", options.port, "port to listen on; 0 picks a free one")->capture_default_str();
    app.add_option("--data-dir", dataDir,
                   "folder of the database and of the update files, uploadfiles/PACKAGE/NAME (created when missing; "
                   "only its owner may enter it)")
        ->capture_default_str();
    app.add_option("--db", db,
                   "the database: a postgresql:// URL, or an SQLite file (default: sdkserver.db in the data folder)");
    app.add_option("--sdk-key-file", sdkKeyFile,
                   "file holding the SDK server's signing key (else $MORVANTA_SDK_KEY)");
    app.add_option("--framework-key-file", frameworkKeyFile,
                   "file holding the game-server framework's key (else $MORVANTA_FRAMEWORK_KEY)");
    app.add_option("--client-text-file", clientTextFile,
                   "file holding the client text whose MD5 a login must carry (else $MORVANTA_CLIENT_TEXT; "
                   "unchecked when neither)");
    // Giving a package is what turns the update on: the flag itself is derived from this text
    // after parsing.
    app.add_option("--update-store-id", options.gameInit.storeid,
                   "answer the game-init request with an update from this store package");
    app.add_option("--update-level", options.gameInit.level, "the update's level in the game-init answer");
    app.add_option("--web-root", options.webRoot,
                   "a folder served as static files on GET, e.g. build-web (the page and the API on one origin)");
    app.add_option("--cors-origin", options.corsOrigins,
                   "an origin (https://host[:port]) whose pages may read the answers; repeatable");
    app.add_flag("--demo-data", demoData, "add a notice, a mail, a gift card, an event, a game table and levels");
    app.add_option("--time-offset", options.timeOffset, "the protocol's clock offset in seconds")->capture_default_str();
    app.add_option("--time-window", options.timeWindow, "seconds a request's time may differ from the clock")
        ->capture_default_str();
    app.add_option("--threads", options.threads,
                   "worker threads for the endpoints and their database work (held only while a request is answered)")
        ->capture_default_str();
    app.add_option("--backlog", options.backlog,
                   "connections waiting to be accepted (the kernel caps it at net.core.somaxconn)")
        ->capture_default_str();
    app.add_option("--keep-alive-requests", options.keepAliveRequests, "requests one connection may carry")
        ->capture_default_str();
    app.add_option("--keep-alive-seconds", options.keepAliveSeconds, "seconds an idle connection is kept open")
        ->capture_default_str();
    AddFrontOptions(app, options.http);
    // Every option above may come from a file instead ("port = 8090"; the command line wins).
    app.set_config("--config", "", "read the options from this file (key = value, keys the long option names)");
    // This setting covers the config file; the parser already refuses unknown options on the
    // command line by default.
    app.allow_config_extras(CLI::config_extras_mode::error);  // a mistyped key is refused, not ignored
    // Held as text until parsing is done. The IsMember check lets only the two words through, so
    // the later test for "minimum" leaves "interactive" as the sole other case, which keeps the
    // default cost.
    std::string passwordCost = "interactive";
    app.add_option("--password-cost", passwordCost,
                   "how slow the password hashes are: interactive, or minimum for test and load runs")
        ->check(CLI::IsMember({"interactive", "minimum"}))
        ->capture_default_str();
    auto& limits = options.limits;
    const char* const group = "Limits (counts and bytes per minute; 0: unlimited)";
    app.add_option("--registrations-per-address", limits.registrationsPerAddress,
                   "registrations one client address may make")
        ->group(group)->capture_default_str();
    app.add_option("--login-failures-per-account", limits.loginFailuresPerAccount,
                   "failed logins of one account before its logins are refused for the rest of the minute")
        ->group(group)->capture_default_str();
    app.add_option("--login-failures-per-address", limits.loginFailuresPerAddress,
                   "failed logins from one client address before its logins are refused for the rest of the minute")
        ->group(group)->capture_default_str();
    // Pointers to the fields, not copies, so that parsing writes into options.limits. Each row
    // yields three options: "install" gives --install-count, --install-bytes and --install-kept.
    const std::pair<const char*, server::ServerOptions::Limits::Log*> logs[] = {
        {"error-log", &limits.errorLogs}, {"install", &limits.installs}, {"feedback", &limits.feedback},
        {"action-log", &limits.actionLogs}};
    for (auto [name, log] : logs) {
        // The plural for the help text: "error-log" becomes "error-logs", while "action-log" is
        // worded as uploads.
        const std::string what = std::string(name) == "action-log" ? "action-log uploads" : std::string(name) + "s";
        app.add_option(std::string("--") + name + "-count", log->quota.count, what + " per client address and per device")
            ->group(group)->capture_default_str();
        app.add_option(std::string("--") + name + "-bytes", log->quota.bytes,
                       "bytes of " + what + " per client address and per device")
            ->group(group)->capture_default_str();
        app.add_option(std::string("--") + name + "-kept", log->kept, "rows kept of " + what + " (the newest)")
            ->group(group)->capture_default_str();
    }
    app.add_option("--password-threads", limits.passwordThreads, "threads that hash passwords, apart from the workers")
        ->group(group)->capture_default_str();
    app.add_option("--password-queue", limits.passwordQueue,
                   "password hashes that may wait for those threads; past it a login is answered busy")
        ->group(group)->capture_default_str();
    app.add_option("--max-score-day", limits.scores.day, "highest score of a daily board")->group(group)->capture_default_str();
    app.add_option("--max-score-week", limits.scores.week, "highest score of a weekly board (kinds 30001-39999)")
        ->group(group)->capture_default_str();
    app.add_option("--max-score-month", limits.scores.month, "highest score of a monthly board (kinds 40001-49999)")
        ->group(group)->capture_default_str();
    // The macro returns from main on a parse error and also after --help, so neither reads a key
    // nor creates a folder.
    CLI11_PARSE(app, argc, argv);

    try {
        // The keys are read only now because the file names come from the options.
        options.sdkKey = ReadKey(sdkKeyFile, "MORVANTA_SDK_KEY");
        options.frameworkKey = ReadKey(frameworkKeyFile, "MORVANTA_FRAMEWORK_KEY");
        // The stripping of final line ends matters here, since the digest is over the exact text:
        // a file saved with a closing newline gives the same text as one without.
        options.clientText = ReadKey(clientTextFile, "MORVANTA_CLIENT_TEXT");
        options.gameInit.update = !options.gameInit.storeid.empty();
        if (passwordCost == "minimum") options.passwordCost = server::PasswordCost::Minimum();
        // This key is required, as the SDK endpoints verify requests and sign replies with it. The
        // framework key below may be missing, which costs only the game-server side.
        if (options.sdkKey.empty()) {
            std::cerr << "morvanta-server: no SDK key: give --sdk-key-file or set MORVANTA_SDK_KEY\n";
            return 2;
        }
        if (options.frameworkKey.empty())
            std::cerr << "morvanta-server: no framework key (--framework-key-file or MORVANTA_FRAMEWORK_KEY): "
                         "the game-server side refuses every request\n";
        if (!Loopback(options.address))
            std::cerr << "morvanta-server: listening on " << options.address << ", beyond this machine\n";
        // The folder must exist before OpenDatabase runs, because the default SQLite file is
        // created inside it. It is made for a PostgreSQL database too, as the update files also
        // live there.
        MakeDataFolder(dataDir);
        // Must be set before the server is built: the constructor receives a copy of options, and
        // later changes here would not reach it.
        options.dataDir = dataDir;
        // Raised before the server exists, since the number of connections is capped by the limit
        // of open files.
        server::RaiseOpenFileLimit();
        server::SdkServer sdkServer(options, OpenDatabase(db, dataDir));
        // Files and rows are both written before Start, so no request meets half of the demo data.
        if (demoData) server::WriteDemoUpdateFiles(dataDir);
        if (demoData)
            server::SeedDemoData(sdkServer.GetStorage(),
                                 std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch()).count());

        // SIGINT and SIGTERM end the run through sigwait on this thread, not in a handler.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Blocked before Start because new threads inherit the mask. In a thread that left them
        // unblocked, either signal's default action would end the process at once, without Stop
        // and its draining.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        sdkServer.Start();
        // Printed after Start, when the port is known even if 0 was asked for. endl flushes, so a
        // script reading the output through a pipe sees the line immediately.
        std::cout << "morvanta-server: listening on " << sdkServer.Url() << std::endl;
        int received = 0;
        // Main sleeps here while the front's threads serve. Which of the two signals came makes no
        // difference.
        sigwait(&stopSignals, &received);
        // Called explicitly so that the requests in hand are answered before "stopped" is printed;
        // the destructor calls it once more.
        sdkServer.Stop();
        std::cout << "morvanta-server: stopped" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "morvanta-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
