/*
 * Finds which touch control an element belongs to and computes its smaller rectangle. The
 * element's own object is tried first and then its direct parent, no higher. The hint pointers
 * refer to strings held elsewhere, so they must not outlive them.
 */
#include "platform/window/TouchControlLook.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/TouchOnly.h"
#include "platform/ui/VirtualKeyButton.h"
#include "platform/window/KeyBindings.h"

namespace talon {
namespace {

TouchControlLook::Control controlOn(const SceneObject& object, const KeyBindings& keys) {
    if (const auto* button = object.getComponent<VirtualKeyButton>()) {
        const std::string& names = keys.keyNames(button->key());
        return {&object, button->rect, names.empty() ? &button->key() : &names};
    }
    if (const auto* mark = object.getComponent<TouchOnly>())
        if (const auto* element = object.getComponent<UiElement>()) return {&object, element->rect, &mark->keyHint};
    return {};
}

}  // namespace

TouchControlLook::Control TouchControlLook::controlOf(const UiElement& element, const KeyBindings& keys) {
    const SceneObject& object = element.object();
    Control control = controlOn(object, keys);
    if (!control.object && object.parent()) control = controlOn(*object.parent(), keys);
    return control;
}

// Scales about the control's centre, so a label keeps its place inside. With a control at x 100,
// 80 wide, a label at 120, 40 wide, moves to 130, 20 wide.
ScreenRect TouchControlLook::shrink(const ScreenRect& r, const ScreenRect& control) {
    const float cx = control.x + control.width / 2, cy = control.y + control.height / 2;
    return {cx + (r.x - cx) * kScale, cy + (r.y - cy) * kScale, r.width * kScale, r.height * kScale};
}

}  // namespace talon
