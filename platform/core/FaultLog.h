#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class Component;
template <class T>
class Ref;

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

// Designer values a component needs. One that content left empty, whose target is gone, or a
// list too short, is a fault of the component's data: it is reported (naming the object and
// the field, once however often it recurs) and the step that needed it is skipped; the rest of
// the hook goes on.

/// The live target of `ref`, or nullptr after reporting it for `owner`'s `field`.
template <class T>
T* need(const Ref<T>& ref, const Component& owner, std::string_view field) {
    if (T* target = ref.get()) return target;
    reportFault(owner, field, "is not set, or its target is gone");
    return nullptr;
}

/// Entry `index` of a designer-set list, or nullptr after reporting a list that is shorter.
template <class T>
const T* needEntry(const std::vector<T>& list, std::size_t index, const Component& owner, std::string_view field) {
    if (index < list.size()) return &list[index];
    reportFault(owner, std::string(field) + "[" + std::to_string(index) + "]",
                "does not exist: the list holds " + std::to_string(list.size()) + " entries");
    return nullptr;
}

}  // namespace talon
