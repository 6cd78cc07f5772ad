#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ScreenRect.h"

namespace talon {

class Canvas;

/// Base of every UI element: where it sits on the screen and whether it takes touches.
class UiElement : public Component {
public:
    /// Screen rectangle in the 1920 x 1080 reference frame (origin bottom-left), used for touch
    /// hit tests and, later, drawing. Empty by default: an element without one takes no touch.
    ScreenRect rect;
    /// Takes touches inside `rect`, and so hides what lies under it from them. Off for
    /// decorations that touches should pass through.
    bool raycastTarget = true;

    /// The nearest Canvas on this object or an ancestor; nullptr when there is none.
    Canvas* canvas() const;
    /// Enabled, its object active in the hierarchy, and no Canvas above it switched off.
    bool isShown() const;
    /// Shown under a screen Canvas (which draws it and tests touches on it), a raycast target,
    /// and `screenPoint` (reference frame) inside its rectangle.
    bool hitBy(Vec2 screenPoint) const;

    static void Register();

protected:
    UiElement() = default;
};

}  // namespace talon
