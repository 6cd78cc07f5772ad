#pragma once

#include <cstddef>

namespace talon {

/// Bounds on one HTTP transfer. A download that breaks one of them fails with a clear error
/// instead of holding a frame, memory or a socket for long.
struct HttpLimits {
    /// Seconds to establish the connection (TCP and TLS).
    long connectTimeoutSeconds = 10;
    /// Seconds for the whole transfer, redirects included.
    long totalTimeoutSeconds = 30;
    /// Seconds the transfer may run below 1 byte/s before it is aborted as stalled.
    long stallSeconds = 15;
    /// Redirects followed; one more is an error.
    long maxRedirects = 3;
    /// Bytes of (decoded) body kept; a larger body aborts the transfer.
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

}  // namespace talon
