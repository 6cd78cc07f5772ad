#pragma once

#include <functional>

namespace talon {

/// Run-wide statics (live instances, counters, listener lists) register how to reset themselves,
/// so that every new run, and every test, starts clean. Declare one next to the static:
///   static RunReset reset([] { QuestManager::ins = {}; });
class RunReset {
public:
    explicit RunReset(std::function<void()> reset);
    /// Resets every registered static; the engine calls it when it starts.
    static void runAll();
};

}  // namespace talon
