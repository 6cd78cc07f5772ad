#pragma once

namespace talon {

/// How the game wants the device held; the values are the usual platform numbering.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

/// The screen as game code sees it: the 1920 x 1080 reference frame that touches, UI
/// rectangles and cameras share (origin bottom-left), whatever the device or window.
class Screen {
public:
    Screen() = delete;

    /// Reference pixels across: 1920.
    static int width();
    /// Reference pixels up: 1080.
    static int height();
    /// The orientation the game asked for; LandscapeLeft at the start of every run. Setting it
    /// does not change width and height: the reference frame stays landscape.
    static ScreenOrientation orientation;
};

}  // namespace talon
