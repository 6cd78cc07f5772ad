#pragma once

#include "platform/services/ServicePort.h"

#include <string>

namespace talon {

/// Opens an address with the system's browser or store.
class UrlOpener : public ServicePort<UrlOpener> {
public:
    static constexpr const char* portName = "UrlOpener";
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& address) = 0;
};

/// Records the address in the trace ("url") and the log; a window build hands it to the desktop.
class SandboxUrlOpener : public UrlOpener {
public:
    void open(const std::string& address) override;
};

}  // namespace talon
