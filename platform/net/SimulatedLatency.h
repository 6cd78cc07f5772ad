#pragma once

#include "platform/net/HttpDelivery.h"

#include <cstdint>
#include <random>

namespace talon {

/// Delivery after a simulated latency: `latency` seconds plus a jitter drawn uniformly from
/// [0, `jitter`) for each request, from a generator of its own seeded by the run, so the same
/// run meets the same delays and the game's own random draws are left alone.
class SimulatedLatency : public HttpDelivery {
public:
    /// Seconds of simulated time; throws std::invalid_argument for a negative or non-finite value.
    SimulatedLatency(double latency, double jitter, std::uint32_t seed);

    double dueTime(double startTime) override;

private:
    double latency_;
    double jitter_;
    std::mt19937 draws_;
};

}  // namespace talon
