/*
 * Gives game code the current engine's clock, looked up afresh on each call, with the double time
 * totals narrowed to float.
 */
#include "platform/core/Clock.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace talon::Time {

float deltaTime() {
    const Clock& c = Engine::current().clock();
    return c.inPhysicsStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
float time() { return static_cast<float>(Engine::current().clock().time); }
float unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
float timeScale() { return Engine::current().clock().timeScale; }
std::uint64_t frameCount() { return Engine::current().clock().frameCount; }

void setTimeScale(float scale) {
    Clock& c = Engine::current().clock();
    // A negative or NaN scale becomes 0.
    scale = std::max(0.0f, scale);
    // Setting the same value again returns here, so the callback runs for real changes only.
    if (c.timeScale == scale) return;
    c.timeScale = scale;
    if (c.onTimeScaleChanged) c.onTimeScaleChanged(scale);
}

}  // namespace talon::Time
