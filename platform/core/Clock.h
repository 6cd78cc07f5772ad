#pragma once

#include <cstdint>
#include <functional>

namespace talon {

/// The game clock. Frame time is scaled by the time scale; physics runs at a fixed step of scaled
/// time; unscaled time is real simulated time.
struct Clock {
    double time = 0;  ///< seconds of scaled game time since start
    double unscaledTime = 0;  ///< seconds of unscaled time since start
    float deltaTime = 0;  ///< scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;  ///< seconds of scaled time per physics step
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    /// Called with the new value whenever the time scale changes (the trace records it).
    std::function<void(float)> onTimeScaleChanged;
};

/// Static access to the running engine's clock, as game code expects.
namespace Time {
/// Scaled seconds of this frame; the fixed step inside physics hooks.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
/// Seconds of scaled game time since start.
float time();
float unscaledTime();
float timeScale();
/// Sets the time scale (>= 0); 0 holds scaled waits, physics and scaled timers.
void setTimeScale(float scale);
std::uint64_t frameCount();
}  // namespace Time

}  // namespace talon
