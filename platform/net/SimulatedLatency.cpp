#include "platform/net/SimulatedLatency.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace talon {

SimulatedLatency::SimulatedLatency(double latency, double jitter, std::uint32_t seed) : latency_(latency), jitter_(jitter), draws_(seed) {
    if (!std::isfinite(latency) || latency < 0)
        throw std::invalid_argument("expected a latency of 0 seconds or more, got " + std::to_string(latency));
    if (!std::isfinite(jitter) || jitter < 0)
        throw std::invalid_argument("expected a jitter of 0 seconds or more, got " + std::to_string(jitter));
}

double SimulatedLatency::dueTime(double startTime) {
    // The generator's raw output, not a standard distribution: those differ between libraries,
    // and a run must meet the same delays wherever it is built.
    const double unit = static_cast<double>(draws_()) / 4294967296.0;
    return startTime + latency_ + unit * jitter_;
}

}  // namespace talon
