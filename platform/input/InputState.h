#pragma once

#include "platform/input/CursorLock.h"
#include "platform/input/Touch.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// The state of the touch-input package: virtual keys and buttons, axes, touches, a mouse that
/// mirrors the touches, and the cursor lock.
///
/// Keys and buttons share one case-sensitive namespace of names ("E", "Space", "Escape",
/// "Fire1", "Jump", "Mouse1"); `getButton*` is `getKey*` under another name. Names need no
/// declaration: a name never pressed reads as up.
///
/// Frame semantics. The runtime calls `beginFrame()` once at the start of every frame, before the
/// frame's scripted presses are applied. It:
///   1. clears "went down" and "went up" of every key (last frame's down keys stay held);
///   2. releases keys tapped last frame: they read as up and "went up" this frame;
///   3. drops touches that were Ended or Canceled last frame, and ends the others (a touch lives
///      exactly two frames: Began, then Ended);
///   4. clears and releases mouse button 0 like a tapped key, since it follows the touches.
/// After `beginFrame()`, `press`, `release`, `tap`, `setAxis` and `beginTouch` (from scenario
/// steps or on-screen controls) take effect at once: everything that runs later in the same frame
/// sees them, and "went down" / "went up" stay true until the next `beginFrame()`.
///
/// | call in frame N | frame N                         | frame N+1               | frame N+2 |
/// |-----------------|---------------------------------|-------------------------|-----------|
/// | press           | held, down                      | held                    | held      |
/// | release (held)  | up                              | -                       | -         |
/// | tap             | held, down                      | up                      | -         |
/// | press + release | down, up (not held)             | -                       | -         |
/// | beginTouch      | touch Began; mouse 0 held, down | touch Ended; mouse 0 up | no touch  |
class InputState {
public:
    /// Starts a frame; see the class comment for the exact order.
    void beginFrame();

    /// Puts a key or button down. Pressing a held key changes nothing, except that it cancels a
    /// tap's pending release, so the key stays held.
    void press(std::string_view name);
    /// Lets a key or button up; nothing happens when it is not held.
    void release(std::string_view name);
    /// Presses now (a held key stays held) and releases at the next `beginFrame()`.
    void tap(std::string_view name);

    /// Held now.
    bool getKey(std::string_view name) const;
    /// Went down during this frame.
    bool getKeyDown(std::string_view name) const;
    /// Went up during this frame.
    bool getKeyUp(std::string_view name) const;
    bool getButton(std::string_view name) const { return getKey(name); }
    bool getButtonDown(std::string_view name) const { return getKeyDown(name); }
    bool getButtonUp(std::string_view name) const { return getKeyUp(name); }

    /// Holds an axis at `value`, clamped to -1..1, until it is set again. NaN is refused with a
    /// log line and the axis keeps its value.
    void setAxis(std::string_view name, float value);
    /// The held value; 0 for an axis never set.
    float getAxis(std::string_view name) const;
    /// Same as getAxis: virtual axes are not smoothed.
    float getAxisRaw(std::string_view name) const { return getAxis(name); }

    /// Starts a touch at `screenPoint` (1920 x 1080 reference frame) in phase Began; it ends at
    /// the next frame. Moves the mouse there and puts mouse button 0 down with it.
    void beginTouch(glm::vec2 screenPoint);
    /// Touches of this frame, in the order they began (Ended ones included).
    std::size_t touchCount() const { return touches_.size(); }
    /// The i-th touch of this frame; when i >= touchCount(), a log line and a Canceled touch with
    /// finger id -1.
    Touch getTouch(std::size_t i) const;

    /// Where the last touch began (reference frame); stays there after the touch ends.
    glm::vec2 mousePosition() const { return mousePosition_; }
    /// Mouse buttons: 0 mirrors the touches; the others are never down.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    /// What the game asked of the cursor; kept across frames.
    CursorLock cursor;

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        /// Tapped this frame: released at the next beginFrame.
        bool releasePending = false;
    };

    static void startFrame(KeyState& key);
    static void pressKey(KeyState& key);
    static void releaseKey(KeyState& key);
    const KeyState* find(std::string_view name) const;

    std::map<std::string, KeyState, std::less<>> keys_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Touch> touches_;
    KeyState mouse0_;
    glm::vec2 mousePosition_{0.0f};
};

}  // namespace talon
