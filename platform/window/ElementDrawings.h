#pragma once

#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace talon {

class UiElement;
class UiRenderer;

/// Where and how an element is drawn this frame.
struct ElementFrame {
    /// Its rectangle on the screen, reference frame: its own `rect` on a screen canvas, the
    /// projected one on a canvas in the world.
    ScreenRect rect;
    /// The mouse pointer (reference frame) and whether its button is down, for controls that
    /// show it.
    Vec2 pointer{0.0f};
    bool held = false;
    /// How opaque it is drawn, over its own colour's alpha.
    float alpha = 1;
};

/// How each interface element type is drawn: one registration per type, looked up by the
/// element's exact type, so that a new type draws nothing until it says how (UiRenderer
/// reports it once). A type registered with no drawing (a Button: its picture is the Image on
/// its object) is drawn as nothing, knowingly.
class ElementDrawings {
public:
    /// The registrations of the platform's own element types (Image, Text, Toggle, Slider,
    /// Button, VirtualKeyButton).
    static const ElementDrawings& standard();

    /// `T` is drawn by `drawing(UiRenderer&, const T&, const ElementFrame&)`.
    template <class T, class Drawing>
    ElementDrawings& add(Drawing drawing) {
        drawings_[std::type_index(typeid(T))] = [drawing](UiRenderer& ui, const UiElement& element, const ElementFrame& frame) {
            drawing(ui, static_cast<const T&>(element), frame);
        };
        return *this;
    }
    /// `T` draws nothing of its own.
    template <class T>
    ElementDrawings& none() {
        drawings_[std::type_index(typeid(T))] = [](UiRenderer&, const UiElement&, const ElementFrame&) {};
        return *this;
    }

    /// Draws the element; false when its type has no registration.
    bool draw(UiRenderer& ui, const UiElement& element, const ElementFrame& frame) const;

private:
    std::unordered_map<std::type_index, std::function<void(UiRenderer&, const UiElement&, const ElementFrame&)>> drawings_;
};

}  // namespace talon
