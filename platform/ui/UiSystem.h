#pragma once

#include "platform/core/Context.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace talon {

class Engine;
class InputState;
class SceneObject;
class Selectable;
class UiElement;

/// Routes touches to the UI, as the engine's event system does for a player's fingers.
///
/// At the start of every frame, for each touch that began this frame, in the order they began:
/// the topmost element under the point that is a raycast target takes it (topmost: the one
/// under the canvas of highest sorting order, and among equals the later in hierarchy order,
/// as UI is drawn). The press goes to the nearest Selectable on that element's object or its
/// ancestors, so a label inside a button presses the button; a panel or a greyed-out button on
/// top swallows the touch. A VirtualKeyButton holds its key down until the touch ends. A
/// Slider takes the value at the touched point along its longer side (an upright one counts
/// from the bottom).
///
/// Order: the UiSystem joins the frame when constructed and must come after the input system,
/// so that the input state has started the frame and the frame's scripted touches have begun
/// when it looks at them.
class UiSystem : public EngineSystem {
public:
    /// Joins `engine`'s frame; becomes current.
    UiSystem(Engine& engine, InputState& input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The live UI system, or nullptr.
    static UiSystem* current();

    /// The input state whose touches this system reads and whose keys it presses.
    InputState& input() { return input_; }

    void beginFrame() override;

    /// The latest touch to begin (the one the mouse pointer follows) began over a UI raycast
    /// target, and still lasts (its Began and Ended frames): game code that casts rays from
    /// touches skips it.
    bool isPointerOverUi() const;
    /// The same for the live touch of one finger.
    bool isPointerOverUi(int fingerId) const;

    /// The topmost raycast target under `screenPoint` (reference frame), or nullptr.
    UiElement* raycast(Vec2 screenPoint) const;

    /// The scenario `click`: presses the first Selectable (Button, Toggle, VirtualKeyButton) of
    /// `object` as a player would and records a `click` trace record (path, accepted). Returns
    /// whether the press was taken. Throws std::invalid_argument when the object has none.
    bool click(SceneObject& object);

private:
    struct Hold {
        int fingerId;
        std::string key;
    };
    void releaseEndedHolds();
    void touchBegan(int fingerId, Vec2 point);

    Engine& engine_;
    InputState& input_;
    /// Keys held by touches on virtual key buttons.
    std::vector<Hold> holds_;
    /// Per live touch: did it begin over UI.
    std::map<int, bool> overUi_;
    int latestFinger_ = -1;
    ContextEntry<UiSystem> published_{this};
};

}  // namespace talon
