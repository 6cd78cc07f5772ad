#pragma once

namespace talon {

/// When a request reaches the game. Without one, an HttpClient hands each request over as soon
/// as its transfer ends (real time, as in a window). A headless run installs one so that every
/// request completes at a frame fixed by the run's simulated time, whatever the wall clock did.
class HttpDelivery {
public:
    virtual ~HttpDelivery() = default;
    /// The simulated time (seconds) from which a request started at `startTime` is handed over.
    /// Called once per request, in the order requests start.
    virtual double dueTime(double startTime) = 0;
};

}  // namespace talon
