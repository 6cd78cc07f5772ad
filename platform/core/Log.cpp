/*
 * Sends each log line to the console and then to the registered sinks in the order they were
 * added. All calls share one state, created on first use and guarded by its mutex. Ids count up
 * and are not reused, so an old id cannot remove a newer sink.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace talon {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Sinks run from a copy, outside the lock, so one may log or remove itself without deadlock.
    std::vector<Sink> sinks;
    bool console = false;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        console = s.console;
    }
    if (console) {
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        // A string_view need not end in a zero byte, so the precision bounds the read.
        std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()), text.data());
    }
    for (auto& sink : sinks) sink(level, text);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setConsole(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

}  // namespace talon
