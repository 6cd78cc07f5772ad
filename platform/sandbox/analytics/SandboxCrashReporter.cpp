/*
 * Appends each crash report as one JSON line to a data-folder file, under a mutex; a failed write
 * is logged and that report dropped.
 */
#include "platform/sandbox/analytics/SandboxCrashReporter.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"

#include <nlohmann/json.hpp>

namespace talon {

void SandboxCrashReporter::report(const CrashReport& report) {
    const nlohmann::json line = {{"fatal", report.fatal}, {"message", report.message}};
    std::lock_guard lock(mutex_);
    try {
        // Invalid UTF-8 in the message is replaced instead of making dump throw.
        StorageSystem::current().data().appendLine(fileName, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const StorageError& e) {
        Log::error(std::string("crash reporting: report not written to ") + fileName + ": " + e.what());
    }
}

}  // namespace talon
