#pragma once
// The platform log: five levels, written to stderr and a log file, and handed to
// listeners from whichever thread wrote the message.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception, Assert };

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string stackTrace;  // filled for errors, exceptions and assertions
};

class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;
    using ListenerId = int;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Assertion(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Info(fmt::format(f, std::forward<Args>(args)...)); }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Warning(fmt::format(f, std::forward<Args>(args)...)); }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Error(fmt::format(f, std::forward<Args>(args)...)); }

    // Listeners run on the writing thread; they must not write to the log themselves.
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // Opens (appending) the log file; messages before this call reach stderr and listeners only.
    static void OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    static void SetStderrLevel(LogLevel minimum);  // default Info; tests raise it to keep output short
};

const char* ToString(LogLevel level);

}  // namespace engine
