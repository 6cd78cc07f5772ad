/*
 * Turns an opened address into a "url" trace record and launches nothing.
 */
#include "platform/services/UrlOpener.h"

#include "platform/core/Json.h"
#include "platform/core/Trace.h"

namespace talon {

void SandboxUrlOpener::open(const std::string& address) { Trace::record("url", {{"address", address}}); }

}  // namespace talon
