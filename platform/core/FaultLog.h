#pragma once

#include <map>
#include <string>
#include <string_view>

namespace talon {

class Component;

/// Faults game code finds in its own object's data while the game runs (a designer reference
/// left empty, a list too short): the game code logs the fault here and skips the step it cannot
/// do, instead of throwing out of the hook. A fault is one line per object and hook,
/// `Type on "path" in Hook: field message`, written to the error log the first time; the same
/// fault of the same object from the same hook again is only counted, so a fault met every
/// frame does not flood the log. The hook is the one the engine was calling when the fault was
/// reported ("OnFrame", a handler's name, "routine", "timer"), followed by `of Type on "path"`
/// when it belongs to another component; outside every hook the line names none. Repeats are
/// written once more, with their count, when the log is flushed (a runtime flushes its own when
/// it goes).
class FaultLog {
public:
    FaultLog() = default;
    ~FaultLog();
    FaultLog(const FaultLog&) = delete;
    FaultLog& operator=(const FaultLog&) = delete;

    /// The fault log of the current context, or a process-wide one when none is provided.
    static FaultLog& current();

    /// Records a fault of `owner`'s `field` met in the running hook; logs it the first time.
    /// True when it was logged now.
    bool report(const Component& owner, std::string_view field, std::string_view message);
    /// How many times the fault written as `line` was reported since the last flush.
    int count(std::string_view line) const;
    /// Logs every fault reported more than once ("... (N times)") and forgets them all.
    void flush();

private:
    static std::string text(const Component& owner, std::string_view field, std::string_view message);
    std::map<std::string, int, std::less<>> counts_;
};

/// Records a fault in the current fault log (see FaultLog::report).
inline bool reportFault(const Component& owner, std::string_view field, std::string_view message) {
    return FaultLog::current().report(owner, field, message);
}

}  // namespace talon
