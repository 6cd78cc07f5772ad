/*
 * Turns SDL events into a queue of changes for the game to take once a frame. handle() updates the
 * held controls, direction flags and stick values, and queues an action only where something
 * changed. Mouse motion and wheel turns are summed up instead, and takeFrame() makes axis values
 * of them before it hands the queue over. Keyboard and controller meet in hold() and updateAxes(),
 * so either can drive the same control.
 */
#include "platform/window/InputMapper.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

constexpr float kMotionPerPixel = 0.1f;
// Sticks rest a little off centre; past the dead zone their travel is spread over 0..1.
constexpr float kDeadZone = 0.2f;
// A fully pushed stick turns the camera as fast as a mouse moving 6 pixels a frame (0.6 / 0.1).
constexpr float kLookPerFrame = 0.6f;

// Rescaled so the value grows from 0 at the zone's edge instead of jumping: 0.6 gives (0.6 - 0.2)
// / 0.8 = 0.5, and 0.1 gives 0. The min also catches raw values just beyond -1.
float pastDeadZone(float v) {
    const float a = std::abs(v);
    return a < kDeadZone ? 0.0f : std::copysign(std::min(1.0f, (a - kDeadZone) / (1 - kDeadZone)), v);
}

// The control each controller button gives.
const char* gamepadControl(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Jump";
        case SDL_CONTROLLER_BUTTON_X: return "Fire1";
        case SDL_CONTROLLER_BUTTON_Y: return "Fire2";
        case SDL_CONTROLLER_BUTTON_B: return "E";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "P";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "F";
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK: return "Escape";
        default: return "";
    }
}
constexpr float kWheelPerNotch = 0.1f;

}  // namespace

// The far edges are excluded, and `out` is left alone when the answer is false. Window y runs down
// and reference y runs up: with the picture filling a 1920 by 1080 window, (480, 270) becomes
// (480, 810).
bool Letterbox::toReference(float windowX, float windowY, Vec2& out) const {
    if (width <= 0 || height <= 0) return false;
    const float u = (windowX - static_cast<float>(x)) / static_cast<float>(width);
    const float v = (windowY - static_cast<float>(y)) / static_cast<float>(height);
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    out = {u * 1920.0f, (1.0f - v) * 1080.0f};
    return true;
}

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    Letterbox box;
    // The smaller of the two widths wins, then the height follows from it. A 1600 by 1200 window
    // gives a 1600 by 900 picture with bars of 150 above and below; 2560 by 1080 gives 1920 by
    // 1080 with 320 at each side.
    box.width = std::min(windowWidth, windowHeight * 16 / 9);
    box.height = std::min(windowHeight, box.width * 9 / 16);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    box.windowWidth = windowWidth;
    box.windowHeight = windowHeight;
    return box;
}

std::vector<std::pair<std::string, std::string>> InputMapper::bindings() const {
    std::vector<std::pair<std::string, std::string>> list;
    for (const KeyBindings::Control& c : KeyBindings::controls()) list.emplace_back(keys_.keyNames(c.name), c.does);
    list.insert(list.end(),
                {
                    {"Left mouse", "touch: press on-screen buttons"},
                    {"Right mouse + move", "look around; the camera swings back behind the bird"},
                    {"Mouse wheel", "camera distance, a step a notch"},
                    {"Other letters", "the bird's moves (J, H, K, R, G, T, V, C)"},
                    {"F1, F2, F3", "this help, developer overlay, settings"},
                    {"F11, Alt+Enter", "fullscreen"},
                });
    return list;
}

const std::vector<std::pair<std::string, std::string>>& InputMapper::gamepadBindings() {
    static const std::vector<std::pair<std::string, std::string>> list = {
        {"Pad: left stick", "steer: turn, fly forward, slow down"},
        {"Pad: right stick", "turn the camera"},
        {"Pad: A, X, Y", "take off and soar, attack, second attack"},
        {"Pad: B, D-pad down", "eat, drink"},
        {"Pad: shoulders", "pick up, drop prey"},
        {"Pad: right / left trigger", "climb, sink while held"},
        {"Pad: Start, Back", "pause, back"},
    };
    return list;
}

// Keeps each name in `held_` at most once and queues a press or release only when that changes, so
// callers may report the same state again and again.
void InputMapper::hold(const std::string& name, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), name);
    if (down && it == held_.end()) {
        held_.push_back(name);
        pending_.push_back({InputAction::Kind::Press, name});
    } else if (!down && it != held_.end()) {
        held_.erase(it);
        pending_.push_back({InputAction::Kind::Release, name});
    }
}

void InputMapper::gamepadButton(std::uint8_t button, bool down) {
    // A button without a control maps to the empty name and is dropped here, so no nameless press
    // reaches the queue.
    if (const std::string control = gamepadControl(button); !control.empty()) hold(control, down);
}

void InputMapper::gamepadAxis(std::uint8_t axis, float value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = pastDeadZone(value); break;
        // SDL's stick y grows downward; negated, pushing the stick up is positive, like the
        // Forward key.
        case SDL_CONTROLLER_AXIS_LEFTY: stickY_ = -pastDeadZone(value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: lookX_ = pastDeadZone(value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: lookY_ = -pastDeadZone(value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
            // Pulled past half way is held; let go below a third, so a resting finger does not flicker.
            bool& held = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? rightTrigger_ : leftTrigger_;
            held = held ? value > 0.33f : value > 0.5f;
            hold(axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? "U" : "N", held);
            break;
        }
        default: break;
    }
    updateAxes();
    // The right stick and the right mouse button share "Mouse1". It is let go only when the stick
    // is centred and the button is up, so releasing one does not end a turn the other still makes.
    hold("Mouse1", lookX_ != 0 || lookY_ != 0 || rightHeld_);
}

void InputMapper::key(SDL_Keycode code, bool down) {
    // One key can give several controls: by default W sets the forward direction and also presses
    // the letter "W". Directions go into flags for the axes, everything else through hold().
    for (const std::string& control : keys_.controlsOf(code)) {
        bool* direction = control == "Forward" ? &up_
            : control == "Slow"                ? &down_
            : control == "Left"                ? &left_
            : control == "Right"               ? &right_
                                               : nullptr;
        if (direction) {
            *direction = down;
            updateAxes();
            continue;
        }
        hold(control, down);
    }
}

// `last` is the value queued most recently for this axis; an unchanged value queues nothing, so
// the receiver must keep an axis where it was put.
void InputMapper::setAxis(const char* name, float value, float& last) {
    if (value == last) return;
    last = value;
    pending_.push_back({InputAction::Kind::Axis, name, value});
}

void InputMapper::updateAxes() {
    // Opposite keys cancel to 0. A key and the stick add up and are clamped, so 1 + 0.5 is still
    // sent as 1.
    setAxis("Vertical", std::clamp((up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f) + stickY_, -1.0f, 1.0f), vertical_);
    setAxis("Horizontal", std::clamp((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f) + stickX_, -1.0f, 1.0f), horizontal_);
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats of a key held down are not new presses.
            if (e.key.repeat == 0) key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            touchPlay_ = false;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            touchPlay_ = false;
            break;
        case SDL_CONTROLLERAXISMOTION:
            gamepadAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            touchPlay_ = false;
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports fingers as mouse events under this id. They are skipped here and
            // for the buttons, or one tap would queue two touches and clear `touchPlay_`.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Outside the picture the call changes nothing, so the pointer stays at its last point
            // inside; the motion below still counts.
            box_.toReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), pointer_);
            motionX_ += static_cast<float>(e.motion.xrel);
            motionY_ -= static_cast<float>(e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            touchPlay_ = false;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The held flag follows the button anywhere in the window, while a touch is queued
                // only for a press inside the picture.
                leftHeld_ = down;
                Vec2 p;
                if (down && box_.toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y), p)) {
                    pointer_ = p;
                    pending_.push_back({InputAction::Kind::Touch, "", 0, p});
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                rightHeld_ = down;
                hold("Mouse1", down || lookX_ != 0 || lookY_ != 0);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(e.wheel.y);
            // A turn the other way cancels what is left of the last one.
            if (notches * wheelSeconds_ < 0) wheelSeconds_ = 0;
            // Notches the same way add up: two quick ones hold the axis for 0.6 seconds.
            wheelSeconds_ += notches * kWheelSecondsPerNotch;
            break;
        }
        case SDL_FINGERDOWN: {
            touchPlay_ = true;
            Vec2 p;
            // SDL gives finger positions as fractions of the window, so they are scaled to pixels
            // of the whole window, bars included, before the picture is looked up.
            if (box_.toReference(e.tfinger.x * static_cast<float>(box_.windowWidth), e.tfinger.y * static_cast<float>(box_.windowHeight),
                                 p))
                pending_.push_back({InputAction::Kind::Touch, "", 0, p});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases are queued before the list is cleared, then flags and sticks are zeroed
                // so that updateAxes() sends both direction axes back to 0. FocusLost comes last,
                // when the receiver has already seen the controls let go.
                for (const std::string& name : held_) pending_.push_back({InputAction::Kind::Release, name});
                held_.clear();
                up_ = down_ = left_ = right_ = leftHeld_ = rightHeld_ = false;
                stickX_ = stickY_ = lookX_ = lookY_ = 0;
                leftTrigger_ = rightTrigger_ = false;
                updateAxes();
                pending_.push_back({InputAction::Kind::FocusLost, ""});
            }
            break;
        default: break;
    }
}

bool InputMapper::dragging() const { return std::find(held_.begin(), held_.end(), "Mouse1") != held_.end(); }

std::vector<InputAction> InputMapper::takeFrame(float frameSeconds) {
    // Motion summed since the last frame becomes one value: 5 pixels give 0.5, and 10 or more give
    // 1. With no motion and the stick centred the value is 0, which setAxis() sends once after a
    // move.
    setAxis("Mouse X", std::clamp(motionX_ * kMotionPerPixel + lookX_ * kLookPerFrame, -1.0f, 1.0f), sentMouseX_);
    setAxis("Mouse Y", std::clamp(motionY_ * kMotionPerPixel + lookY_ * kLookPerFrame, -1.0f, 1.0f), sentMouseY_);
    const float wheel = wheelSeconds_ > 0 ? kWheelPerNotch : wheelSeconds_ < 0 ? -kWheelPerNotch : 0.0f;
    setAxis("Mouse ScrollWheel", wheel, sentWheel_);
    // The axis value is chosen before the time is taken off, so one notch at 60 frames a second
    // holds it for 0.3 * 60 = 18 frames. The max and min stop the count at zero, so a long frame
    // cannot turn it the other way.
    wheelSeconds_ = wheelSeconds_ > 0 ? std::max(0.0f, wheelSeconds_ - frameSeconds) : std::min(0.0f, wheelSeconds_ + frameSeconds);
    if (std::abs(wheelSeconds_) < 1e-4f) wheelSeconds_ = 0;  // what rounding leaves of a whole number of frames
    motionX_ = motionY_ = 0;
    std::vector<InputAction> out;
    // The swap leaves the queue empty for the next frame's events.
    out.swap(pending_);
    return out;
}

}  // namespace talon
