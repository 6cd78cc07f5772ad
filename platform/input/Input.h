#pragma once

#include "platform/input/Touch.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace talon {

/// Game code's view of the input of this frame, read from the current InputSystem; without
/// one, nothing is pressed, every axis is 0 and there are no touches.
///
/// Engine semantics, with no special cases: a key that goes down in a frame reads `GetKeyDown`
/// and `GetKey` in that frame; a key that goes up reads `GetKeyUp` and no longer `GetKey`. So a
/// tapped key (scenario "tap") is held and down in its frame, and up, not held, in the next.
/// Names of keys, buttons and axes are the virtual names the game uses ("Escape", "Fire1",
/// "Horizontal"); see InputState.
class Input {
public:
    Input() = delete;

    /// Held now.
    static bool GetKey(std::string_view name);
    /// Went down during this frame.
    static bool GetKeyDown(std::string_view name);
    /// Went up during this frame.
    static bool GetKeyUp(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// The held value of a virtual axis, -1..1; 0 for one never set.
    static float GetAxis(std::string_view name);
    /// Same as GetAxis: virtual axes are not smoothed.
    static float GetAxisRaw(std::string_view name);

    /// Touches of this frame (a touch lives two frames: Began, then Ended).
    static int touchCount();
    /// The i-th touch of this frame; out of range, a log line and a Canceled touch with finger
    /// id -1.
    static Touch GetTouch(int index);

    /// Where the last touch began, in the 1920 x 1080 reference frame (origin bottom-left).
    static glm::vec2 mousePosition();
    /// Mouse buttons: 0 follows the touches, the others are never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace talon
