/*
 * Works out whether an element is visible and whether a touch lands on it, from its own state and
 * the canvases above it.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace talon {

Canvas* UiElement::canvas() const { return object().getComponentInParent<Canvas>(); }

bool UiElement::isShown() const {
    // An outer canvas that is off hides the element even when the nearest one is on, so the walk
    // goes up to the root. Having no canvas at all does not fail here.
    if (!isActiveAndEnabled()) return false;
    // Read every frame by the window's drawing: walks the components without collecting them.
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (const auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && !canvas->enabled()) return false;
    return true;
}

bool UiElement::hitBy(Vec2 screenPoint) const {
    // The cheap tests come first and spare most elements the walks up the hierarchy.
    if (!raycastTarget || !rect.contains(screenPoint)) return false;
    const Canvas* c = canvas();
    return c && !c->rootCanvas().worldSpace && isShown();
}

void UiElement::Register() {
    TypeRegistry::instance()
        .add<UiElement>("UiElement")
        .property<bool>(
            "enabled", [](const UiElement& e) { return e.enabled(); }, [](UiElement& e, const bool& on) { e.setEnabled(on); })
        .field("rect", &UiElement::rect)
        .field("raycastTarget", &UiElement::raycastTarget);
}

}  // namespace talon
