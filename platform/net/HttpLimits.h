#pragma once

#include <cstddef>

namespace talon {

/// Bounds on HTTP transfers. A download that breaks one of them fails with a clear error
/// instead of holding a frame, memory or a socket for long. Every bound is positive.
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
    /// Transfers running at once; later requests wait their turn in order.
    std::size_t maxRunning = 4;
    /// Requests waiting for a turn; one more fails at once, so a hostile document cannot pile up
    /// sockets or memory.
    std::size_t maxWaiting = 256;
};

}  // namespace talon
