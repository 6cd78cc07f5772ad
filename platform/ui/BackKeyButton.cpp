/*
 * Picks the button a back key press should go to in a single pass over the scene's objects,
 * keeping the best candidate so far. Nothing is pressed here; the caller gets the pointer.
 */
#include "platform/ui/BackKeyButton.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

namespace talon {

Selectable* BackKeyButton::topmost(bool focusLoss) {
    Selectable* best = nullptr;
    int bestOrder = 0;
    Engine::current().forEachObject([&](SceneObject& o) {
        const BackKeyButton* mark = o.getComponent<BackKeyButton>();
        if (!mark || !mark->enabled() || (focusLoss && !mark->onFocusLoss)) return;
        Selectable* button = o.getComponent<Selectable>();
        if (!button || !button->acceptsClick() || !button->canvas()) return;
        const int order = button->canvas()->sortingCanvas().sortingOrder;
        // A later object wins a tie: orders 5, 5, 3 give the second.
        if (!best || order >= bestOrder) {
            best = button;
            bestOrder = order;
        }
    });
    return best;
}

void BackKeyButton::Register() {
    TypeRegistry::instance().add<BackKeyButton>("BackKeyButton").field("onFocusLoss", &BackKeyButton::onFocusLoss);
}

}  // namespace talon
