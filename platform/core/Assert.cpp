/*
 * Reports a broken invariant to the log and to standard error, then ends the process with
 * std::abort, so no destructors or exit handlers run.
 */
#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace talon::detail {

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
    std::string text =
        std::string("engine invariant broken at ") + file + ":" + std::to_string(line) + ": " + message + " (" + condition + ")";
    Log::error(text);
    std::fputs((text + "\n").c_str(), stderr);
    std::abort();
}

}  // namespace talon::detail
