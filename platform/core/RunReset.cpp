/*
 * Keeps a process-wide list of reset callbacks and runs them in registration order.
 */
#include "platform/core/RunReset.h"

#include <vector>

namespace talon {
namespace {

std::vector<std::function<void()>>& resets() {
    // Built on first use, so static registrars in any source file can add to it.
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

RunReset::RunReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void RunReset::runAll() {
    for (auto& reset : resets()) reset();
}

}  // namespace talon
