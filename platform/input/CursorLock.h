#pragma once

namespace talon {

enum class CursorLockMode {
    /// The cursor moves freely.
    None,
    /// The cursor is held at the centre of the view.
    Locked,
    /// The cursor is kept inside the window.
    Confined,
};

/// The cursor state the game asks for; the window (when there is one) applies it.
struct CursorLock {
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
};

}  // namespace talon
