#pragma once

#include "platform/ui/ScreenRect.h"

#include <string>

namespace talon {

class KeyBindings;
class SceneObject;
class UiElement;

/// How the on-screen touch controls look while the player uses keys, the mouse or a game
/// controller: at half size, translucent, with the key that does the same beside them, so they
/// leave the picture to the world. A finger on the screen brings them back full size. Where
/// they take touches does not change.
///
/// A touch control is an object with a VirtualKeyButton (its hint: the keys of its virtual
/// key) or marked TouchOnly (its hint: the mark's), together with the elements inside it.
class TouchControlLook {
public:
    static constexpr float kScale = 0.5f;
    static constexpr float kAlpha = 0.45f;

    struct Control {
        const SceneObject* object = nullptr;  ///< null: the element is no touch control's
        ScreenRect rect;  ///< the control's own rectangle
        const std::string* hint = nullptr;
    };
    /// The touch control an element draws: its object's, or its parent's for a label inside one.
    static Control controlOf(const UiElement& element, const KeyBindings& keys);
    /// `r`, a rectangle of the control or inside it, shrunk towards the control's middle.
    static ScreenRect shrink(const ScreenRect& r, const ScreenRect& control);
};

}  // namespace talon
