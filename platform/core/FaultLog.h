#pragma once

#include <map>
#include <string>
#include <string_view>

namespace talon {

class Component;

/// Faults game code finds in its own object's data while the game runs (a designer reference
/// left empty, a list too short): the game code logs the fault here and skips the step it cannot
/// do, instead of throwing out of the hook. Each fault is written to the error log once, as
/// `Type on "path": field message`; the same fault of the same object again is only counted,
/// so a fault met every frame does not flood the log. Repeats are written once more, with their
/// count, when the log is flushed (a runtime flushes its own when it goes).
class FaultLog {
public:
    FaultLog() = default;
    ~FaultLog();
    FaultLog(const FaultLog&) = delete;
    FaultLog& operator=(const FaultLog&) = delete;

    /// The fault log of the current context, or a process-wide one when none is provided.
    static FaultLog& current();

    /// Records a fault of `owner`'s `field`; logs it the first time. True when it was logged now.
    bool report(const Component& owner, std::string_view field, std::string_view message);
    /// How many times this fault was reported since the last flush.
    int count(const Component& owner, std::string_view field, std::string_view message) const;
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
