/*
 * Takes a message of one level and sends it to stderr, to the log file if one is open, and to the
 * listeners. The level helpers go through Write, which works on one process-wide state whose mutex
 * guards the loggers, the listener list and the stderr threshold. Listeners are called after that
 * mutex is released, from a copy of the list.
 */
#include "engine/Log.h"

#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif

#include <cstdio>
#include <mutex>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
    Log::ListenerId nextId = 1;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    LogLevel stderrLevel = LogLevel::Info;

    LogState() {
        console = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("%^[%L]%$ %v");
    }
};

// Built on first use, so a message written while other static objects are being constructed still
// finds its console.
LogState& State() {
    static LogState state;
    return state;
}

// Exception and Error share spdlog's err, so the level printed in the file does not tell them
// apart.
spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Exception: return spdlog::level::err;
        case LogLevel::Assert: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

std::string CaptureStackTrace() {
#ifdef __EMSCRIPTEN__
    return {};  // no backtraces in the browser; its console shows the stack
#else
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    // With 3 frames or fewer, or when the symbols could not be allocated, the trace stays empty.
    for (int i = 3; i < count && symbols; ++i) {  // skip the log's own frames
        trace += symbols[i];
        trace += '\n';
    }
    std::free(symbols);
    return trace;
#endif
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
        case LogLevel::Assert: return "Assert";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogMessage message{level, std::string(text), {}};
    if (level >= LogLevel::Error) message.stackTrace = CaptureStackTrace();
    auto& state = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        // Passing the text as an argument keeps braces in it from being read as format fields.
        // stderrLevel filters only this output, not the file or the listeners.
        if (level >= state.stderrLevel) state.console->log(ToSpd(level), "{}", text);
        if (state.file) {
            state.file->log(ToSpd(level), "{}", text);
            // An Info line may sit in the buffer until a later Warning or worse, or CloseFile,
            // flushes it.
            if (level >= LogLevel::Warning) state.file->flush();
        }
        // The copies let a listener add or remove listeners without deadlocking on the mutex; one
        // removed meanwhile may still get this message.
        listeners.reserve(state.listeners.size());
        for (auto& entry : state.listeners) listeners.push_back(entry.second);
    }
    for (auto& listener : listeners) listener(message);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }
void Log::Assertion(std::string_view text) { Write(LogLevel::Assert, text); }

Log::ListenerId Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    ListenerId id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(ListenerId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](auto& entry) { return entry.first == id; });
}

void Log::OpenFile(const std::filesystem::path& file) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    try {
        // The false appends instead of truncating. If the open throws, state.file is not yet
        // assigned, so a file opened earlier stays in use.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        state.file = std::make_shared<spdlog::logger>("file", sink);
        state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    } catch (const std::exception& e) {
        state.console->error("Log: cannot open \"{}\": {}", file.string(), e.what());
    }
}

void Log::CloseFile() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file) state.file->flush();
    state.file.reset();
}

void Log::SetStderrLevel(LogLevel minimum) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrLevel = minimum;
}

}  // namespace engine
