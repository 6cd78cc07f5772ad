#include "platform/window/InputMapper.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

constexpr float kMotionPerPixel = 0.1f;
constexpr float kWheelPerNotch = 0.1f;

// The package's name of a key that is not a letter or a direction; empty for keys it has none for.
const char* namedKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE: return "Jump";
        case SDLK_LCTRL:
        case SDLK_RCTRL: return "Fire1";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return "Fire2";
        case SDLK_ESCAPE: return "Escape";
        default: return "";
    }
}

}  // namespace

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
    box.width = std::min(windowWidth, windowHeight * 16 / 9);
    box.height = std::min(windowHeight, box.width * 9 / 16);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    box.windowWidth = windowWidth;
    box.windowHeight = windowHeight;
    return box;
}

const std::vector<std::pair<std::string, std::string>>& InputMapper::bindings() {
    static const std::vector<std::pair<std::string, std::string>> list = {
        {"W / Up arrow", "fly forward (Vertical +1)"},
        {"S / Down arrow", "slow down (Vertical -1)"},
        {"Left / Right arrow", "turn (Horizontal)"},
        {"Space", "take off, soar (Jump)"},
        {"U / N", "climb / sink while held"},
        {"Ctrl", "attack (Fire1)"},
        {"Shift", "second attack (Fire2)"},
        {"E", "eat a body"},
        {"D", "drink at water"},
        {"P / F", "pick up / drop prey"},
        {"Left mouse", "touch: press on-screen buttons"},
        {"Right mouse + move", "look around; the camera swings back behind the bird"},
        {"Mouse wheel", "camera distance, a step a notch (Mouse ScrollWheel)"},
        {"Other letters", "the bird's moves (J, H, K, R, G, T, V, C)"},
        {"Escape", "back / leave"},
        {"F1", "this help"},
        {"F2", "developer overlay"},
    };
    return list;
}

void InputMapper::key(SDL_Keycode code, bool down) {
    bool* direction = code == SDLK_UP || code == SDLK_w ? &up_
        : code == SDLK_DOWN || code == SDLK_s           ? &down_
        : code == SDLK_LEFT                             ? &left_
        : code == SDLK_RIGHT                            ? &right_
                                                        : nullptr;
    if (direction) {
        *direction = down;
        updateAxes();
    }
    std::string name;
    if (code >= SDLK_a && code <= SDLK_z)
        name = std::string(1, static_cast<char>('A' + (code - SDLK_a)));
    else
        name = namedKey(code);
    if (name.empty()) return;
    const auto it = std::find(held_.begin(), held_.end(), name);
    if (down && it == held_.end()) {
        held_.push_back(name);
        pending_.push_back({InputAction::Kind::Press, name});
    } else if (!down && it != held_.end()) {
        held_.erase(it);
        pending_.push_back({InputAction::Kind::Release, name});
    }
}

void InputMapper::setAxis(const char* name, float value, float& last) {
    if (value == last) return;
    last = value;
    pending_.push_back({InputAction::Kind::Axis, name, value});
}

void InputMapper::updateAxes() {
    setAxis("Vertical", (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f), vertical_);
    setAxis("Horizontal", (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f), horizontal_);
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            box_.toReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), pointer_);
            motionX_ += static_cast<float>(e.motion.xrel);
            motionY_ -= static_cast<float>(e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftHeld_ = down;
                Vec2 p;
                if (down && box_.toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y), p)) {
                    pointer_ = p;
                    pending_.push_back({InputAction::Kind::Touch, "", 0, p});
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                const auto it = std::find(held_.begin(), held_.end(), "Mouse1");
                if (down && it == held_.end()) {
                    held_.push_back("Mouse1");
                    pending_.push_back({InputAction::Kind::Press, "Mouse1"});
                } else if (!down && it != held_.end()) {
                    held_.erase(it);
                    pending_.push_back({InputAction::Kind::Release, "Mouse1"});
                }
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(e.wheel.y);
            // A turn the other way cancels what is left of the last one.
            if (notches * wheelSeconds_ < 0) wheelSeconds_ = 0;
            wheelSeconds_ += notches * kWheelSecondsPerNotch;
            break;
        }
        case SDL_FINGERDOWN: {
            Vec2 p;
            if (box_.toReference(e.tfinger.x * static_cast<float>(box_.windowWidth), e.tfinger.y * static_cast<float>(box_.windowHeight),
                                 p))
                pending_.push_back({InputAction::Kind::Touch, "", 0, p});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (const std::string& name : held_) pending_.push_back({InputAction::Kind::Release, name});
                held_.clear();
                up_ = down_ = left_ = right_ = leftHeld_ = false;
                updateAxes();
            }
            break;
        default: break;
    }
}

bool InputMapper::dragging() const { return std::find(held_.begin(), held_.end(), "Mouse1") != held_.end(); }

std::vector<InputAction> InputMapper::takeFrame(float frameSeconds) {
    setAxis("Mouse X", std::clamp(motionX_ * kMotionPerPixel, -1.0f, 1.0f), sentMouseX_);
    setAxis("Mouse Y", std::clamp(motionY_ * kMotionPerPixel, -1.0f, 1.0f), sentMouseY_);
    const float wheel = wheelSeconds_ > 0 ? kWheelPerNotch : wheelSeconds_ < 0 ? -kWheelPerNotch : 0.0f;
    setAxis("Mouse ScrollWheel", wheel, sentWheel_);
    wheelSeconds_ = wheelSeconds_ > 0 ? std::max(0.0f, wheelSeconds_ - frameSeconds) : std::min(0.0f, wheelSeconds_ + frameSeconds);
    if (std::abs(wheelSeconds_) < 1e-4f) wheelSeconds_ = 0;  // what rounding leaves of a whole number of frames
    motionX_ = motionY_ = 0;
    std::vector<InputAction> out;
    out.swap(pending_);
    return out;
}

}  // namespace talon
