/*
 * Answers which canvas decides the drawing order and which one is outermost, both by climbing the
 * parents of the canvas's object.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace talon {

const Canvas& Canvas::sortingCanvas() const {
    if (overrideSorting) return *this;
    // Starts at the parent, since a search from the own object would find this canvas again and
    // never end. The outer canvas applies the same rule to itself, so the climb stops at the first
    // one that overrides sorting.
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (const Canvas* outer = o->getComponent<Canvas>()) return outer->sortingCanvas();
    return *this;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (const Canvas* outer = o->getComponent<Canvas>()) root = outer;
    return *root;
}

void Canvas::setPixelsPerMetre(float perMetre) {
    // NaN passes a plain <= 0 test, so isfinite has to catch it.
    if (!std::isfinite(perMetre) || perMetre <= 0)
        throw std::invalid_argument("Canvas.pixelsPerMetre: expected a finite number of reference pixels > 0, got " +
                                    std::to_string(perMetre));
    pixelsPerMetre_ = perMetre;
}

void Canvas::Register() {
    // pixelsPerMetre goes through its setter, so values from content meet the same range check.
    TypeRegistry::instance()
        .add<Canvas>("Canvas")
        .property<bool>(
            "enabled", [](const Canvas& c) { return c.enabled(); }, [](Canvas& c, const bool& on) { c.setEnabled(on); })
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("worldSpace", &Canvas::worldSpace)
        .property<float>(
            "pixelsPerMetre", [](const Canvas& c) { return c.pixelsPerMetre(); },
            [](Canvas& c, const float& perMetre) { c.setPixelsPerMetre(perMetre); });
}

}  // namespace talon
