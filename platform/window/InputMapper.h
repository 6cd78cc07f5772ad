#pragma once

#include "platform/core/Math.h"
#include "platform/window/KeyBindings.h"

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

namespace talon {

/// One change of the touch-input package's state, as a scenario step would make it: a virtual
/// key or button down or up, an axis held at a value, a touch beginning at a point of the
/// reference frame, or a click of the button at an object path. `FocusLost` says the window
/// lost the player's attention; the host decides what that does.
struct InputAction {
    enum class Kind { Press, Release, Axis, Touch, Click, FocusLost };
    Kind kind = Kind::Press;
    /// Key, button or axis name, or the clicked object's path; empty for a touch.
    std::string name;
    /// Axis value, -1..1.
    float value = 0;
    /// Touch point, reference frame.
    Vec2 point{0.0f};
    bool operator==(const InputAction&) const = default;
};

/// Where the game's 16:9 picture sits in the window, in window pixels from the top-left corner.
struct Letterbox {
    int x = 0, y = 0, width = 1920, height = 1080;
    /// The whole window, pixels.
    int windowWidth = 1920, windowHeight = 1080;
    /// The reference-frame point (origin bottom-left) of a window point; false outside the picture.
    bool toReference(float windowX, float windowY, Vec2& out) const;
    /// The largest 16:9 rectangle centred in a window of that size.
    static Letterbox fit(int windowWidth, int windowHeight);
};

/// Turns keyboard, mouse and touch events into the touch-input package's vocabulary:
///
/// | device | becomes |
/// |---|---|
/// | letter keys A..Z | the keys "A".."Z" |
/// | W / Up, S / Down | axis "Vertical" +1 / -1 |
/// | Left, Right | axis "Horizontal" -1 / +1 |
/// | Space | "Jump" |
/// | Ctrl | "Fire1" |
/// | Shift | "Fire2" |
/// | Escape | "Escape" |
/// | left mouse button | a touch where it went down |
/// | right mouse button | "Mouse1", held |
/// | mouse motion | axes "Mouse X", "Mouse Y": 0.1 per window pixel in that frame, else 0 |
/// | mouse wheel | axis "Mouse ScrollWheel": 0.1, held `kWheelSecondsPerNotch` per notch |
/// | a finger on a touch screen | a touch |
///
/// A game controller: left stick "Horizontal" / "Vertical"; right stick the camera ("Mouse1"
/// held, "Mouse X" / "Mouse Y"); buttons and triggers as `gamepadBindings()` lists.
///
/// Events collect between frames; `takeFrame()` hands over one frame's actions in order. Losing
/// the window's focus lets every held key go.
class InputMapper {
public:
    /// Where the picture is, for mouse and finger points.
    void setLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }
    void handle(const SDL_Event& event);
    /// The actions of the frame about to run, `frameSeconds` long, oldest first; the motion
    /// axes fall back to 0 in the frame after they moved.
    std::vector<InputAction> takeFrame(float frameSeconds = 1.0f / 60.0f);

    /// The game's camera moves by the time the wheel axis is held, not by its value: a notch
    /// holds it this long, so that it moves the camera a step one can see.
    static constexpr float kWheelSecondsPerNotch = 0.3f;

    /// The mouse pointer in the reference frame, and whether its left button is down.
    Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return leftHeld_; }
    /// Whether the secondary button is held (the player turning the camera).
    bool dragging() const;

    /// Which keys give which controls (the defaults until set).
    void setKeys(const KeyBindings& keys) { keys_ = keys; }
    const KeyBindings& keys() const { return keys_; }
    /// The bindings, for the help overlay: pairs of device and effect.
    std::vector<std::pair<std::string, std::string>> bindings() const;
    /// What a game controller's buttons, sticks and triggers give, in the help's form.
    static const std::vector<std::pair<std::string, std::string>>& gamepadBindings();

    /// Whether the last input came from a finger on the screen rather than keys, mouse or a
    /// game controller: the window then draws the on-screen buttons full size.
    bool touchPlay() const { return touchPlay_; }

private:
    void key(SDL_Keycode code, bool down);
    void setAxis(const char* name, float value, float& last);
    void updateAxes();
    void gamepadButton(std::uint8_t button, bool down);
    void gamepadAxis(std::uint8_t axis, float value);
    void hold(const std::string& name, bool down);

    Letterbox box_;
    KeyBindings keys_;
    std::vector<InputAction> pending_;
    std::vector<std::string> held_;
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool leftHeld_ = false, rightHeld_ = false;
    float vertical_ = 0, horizontal_ = 0;
    /// A controller's left stick, -1..1 past its dead zone, added to the direction keys.
    float stickX_ = 0, stickY_ = 0;
    /// Its right stick turns the camera as the mouse does with its secondary button held.
    float lookX_ = 0, lookY_ = 0;
    bool leftTrigger_ = false, rightTrigger_ = false;
    bool touchPlay_ = false;
    float motionX_ = 0, motionY_ = 0;
    /// Seconds the wheel axis stays held, signed by the way it turned.
    float wheelSeconds_ = 0;
    float sentMouseX_ = 0, sentMouseY_ = 0, sentWheel_ = 0;
    Vec2 pointer_{0.0f};
};

}  // namespace talon
