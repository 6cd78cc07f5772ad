#pragma once

#include "platform/input/CursorLock.h"

namespace talon {

/// What game code asks of the cursor, kept in the current InputSystem's state across frames;
/// the window (when there is one) applies it. Without an input system the cursor reads as free
/// and visible and changes are not kept.
class Cursor {
public:
    Cursor() = delete;

    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool visible();
    static void setVisible(bool visible);
};

}  // namespace talon
