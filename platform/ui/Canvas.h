#pragma once

#include "platform/core/Component.h"

namespace talon {

/// The root of a group of UI elements drawn together. Elements under no Canvas are not drawn and
/// take no touches (a click from code still reaches them). Switching a canvas off (`enabled`) hides every element under it, nested
/// canvases included, and they stop taking touches and clicks.
class Canvas : public Component {
public:
    /// Draw order among canvases: a higher order is drawn later, over the lower ones.
    int sortingOrder = 0;
    /// A nested canvas sorts by its own `sortingOrder` instead of its enclosing canvas's.
    bool overrideSorting = false;
    /// On a root canvas: it lies in the world at its object's place, facing the camera (a
    /// creature's health bar, a prompt beside a body), rather than on the screen. Its elements'
    /// rectangles are measured from that place, `pixelsPerMetre()` to the metre; they take no
    /// touches, since no screen rectangle holds them.
    bool worldSpace = false;

    /// Reference pixels to the metre of a canvas in the world; default 100.
    float pixelsPerMetre() const { return pixelsPerMetre_; }
    /// Throws std::invalid_argument for a value that is not a finite number > 0, keeping the old.
    void setPixelsPerMetre(float perMetre);

    /// The canvas whose `sortingOrder` this one draws with: itself when it is a root canvas or
    /// overrides sorting, else the one it is nested in.
    const Canvas& sortingCanvas() const;
    /// The outermost canvas this one is nested in, or itself.
    const Canvas& rootCanvas() const;

    static void Register();

private:
    float pixelsPerMetre_ = 100;
};

}  // namespace talon
