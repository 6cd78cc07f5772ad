#pragma once

#include <glm/vec2.hpp>

namespace talon {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen during one frame.
struct Touch {
    /// Stable for the touch's lifetime; the lowest id no live touch holds, so a lone finger is 0.
    int fingerId = 0;
    /// Screen point in the 1920 x 1080 reference frame that UI rectangles use.
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace talon
