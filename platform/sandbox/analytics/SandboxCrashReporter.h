#pragma once

#include "platform/services/analytics/CrashReporter.h"

#include <mutex>

namespace talon {

/// The crash-reporting client of this runtime: every report is appended to
/// `crash_reports.jsonl` in the data folder ({"fatal": BOOL, "message": TEXT}), which is what
/// the service would upload at the next start.
class SandboxCrashReporter : public CrashReporter {
public:
    void report(const CrashReport& report) override;

    static constexpr const char* fileName = "crash_reports.jsonl";

private:
    std::mutex mutex_;
};

}  // namespace talon
