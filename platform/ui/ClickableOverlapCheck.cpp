#include "platform/ui/ClickableOverlapCheck.h"

#include "platform/core/ContentCheck.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiElement.h"

#include <algorithm>
#include <set>

namespace talon {
namespace {

/// A raycast target of the scene, as touches would see it.
struct Target {
    const UiElement* element;
    /// What a press on it presses: the nearest Selectable or Slider on its object or above; null
    /// for a panel or a picture, which swallows the touch.
    const UiElement* pressed;
    int order;  ///< sorting order of its canvas
    int index;  ///< hierarchy order
    bool drawnAfter(const Target& other) const { return order != other.order ? order > other.order : index > other.index; }
};

const UiElement* pressedBy(const SceneObject& object) {
    for (const SceneObject* up = &object; up; up = up->parent()) {
        if (auto* s = up->getComponent<Selectable>()) return s;
        if (auto* s = up->getComponent<Slider>()) return s;
    }
    return nullptr;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) && std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

bool covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
        outer.y + outer.height >= inner.y + inner.height;
}

bool isAncestorOrSelf(const SceneObject& up, const SceneObject* object) {
    for (; object; object = object->parent())
        if (object == &up) return true;
    return false;
}

/// Some object from `object` up to, not including, `stop` is switched off in the content.
bool offBelow(const SceneObject* object, const SceneObject* stop) {
    for (; object && object != stop; object = object->parent())
        if (!object->activeSelf()) return true;
    return false;
}

const SceneObject* commonAncestor(const SceneObject& a, const SceneObject& b) {
    for (const SceneObject* up = &a; up; up = up->parent())
        if (isAncestorOrSelf(*up, &b)) return up;
    return nullptr;
}

bool alternatives(const Target& a, const Target& b) {
    if (a.element->rect == b.element->rect && a.pressed && b.pressed) return true;
    const SceneObject* common = commonAncestor(a.element->object(), b.element->object());
    return offBelow(&a.element->object(), common) && offBelow(&b.element->object(), common);
}

/// A backdrop drawn after `under` that covers it whole and is `over` or holds it.
bool hiddenByDialog(const Target& under, const Target& over, const std::vector<Target>& targets) {
    for (const Target& panel : targets)
        if (!panel.pressed && panel.drawnAfter(under) && covers(panel.element->rect, under.element->rect) &&
            isAncestorOrSelf(panel.element->object(), &over.element->object()))
            return true;
    return false;
}

void checkClickableOverlaps(ContentCheckContext& ctx) {
    std::vector<Target> targets;
    int index = 0;
    for (const UiElement* e : componentsOf<UiElement>(ctx.scene())) {
        ++index;
        const Canvas* canvas = e->canvas();
        if (!canvas || !e->raycastTarget || e->rect.width <= 0 || e->rect.height <= 0) continue;
        targets.push_back({e, pressedBy(e->object()), canvas->sortingCanvas().sortingOrder, index});
    }
    // One line per pressed element: the first thing over it shows where to look.
    std::set<const UiElement*> told;
    for (const Target& under : targets) {
        if (!under.pressed) continue;
        for (const Target& over : targets) {
            if (over.pressed == under.pressed || !over.drawnAfter(under) || !overlaps(over.element->rect, under.element->rect)) continue;
            if (isAncestorOrSelf(under.pressed->object(), &over.element->object())) continue;  // a control on the control
            if (alternatives(under, over) || hiddenByDialog(under, over, targets)) continue;
            const SceneObject& top = over.pressed ? over.pressed->object() : over.element->object();
            if (!told.insert(under.pressed).second) continue;
            ctx.report(*under.pressed, "rect",
                       "\"" + under.pressed->object().path() + "\" lies under \"" + top.path() +
                           "\", drawn over it: a click there goes to that instead");
        }
    }
}

}  // namespace

void ClickableOverlapCheck::Register() { ContentChecks::add("clickable overlaps", checkClickableOverlaps); }

}  // namespace talon
