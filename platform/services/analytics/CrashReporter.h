#pragma once

#include "platform/services/ServicePort.h"

#include <string>

namespace talon {

/// One exception handed to the crash-reporting client.
struct CrashReport {
    /// The exception's message.
    std::string message;
    /// True for an exception nothing caught (the runtime caught it at a hook or routine);
    /// false for one the game caught and chose to report.
    bool fatal = false;
};

/// The crash-reporting client that comes with the analytics client.
class CrashReporter : public ServicePort<CrashReporter> {
public:
    static constexpr const char* portName = "CrashReporter";
    virtual ~CrashReporter() = default;
    virtual void report(const CrashReport& report) = 0;
};

}  // namespace talon
