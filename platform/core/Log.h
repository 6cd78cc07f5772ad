#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace talon {

enum class LogLevel { Info, Error };

/// The engine log. Game code writes short plain lines; sinks (console, trace, tests) receive them
/// in order on the main thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    /// Adds a sink and returns its id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    /// The console sink is on by default; tests and the headless runner may turn it off.
    static void setConsole(bool on);
};

/// Adds a sink for the lifetime of this object.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : id_(Log::addSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::removeSink(id_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    int id_;
};

}  // namespace talon
