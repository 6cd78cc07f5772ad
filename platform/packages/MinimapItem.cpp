/*
 * Links a marker to the first map found when it begins, and undoes that link on removal.
 */
#include "platform/packages/MinimapItem.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/Minimap.h"

namespace talon {

void MinimapItem::OnBegin() {
    if (Minimap* found = Engine::current().findObjectOfType<Minimap>()) found->addItem(*this);
}

void MinimapItem::Remove() {
    // The map has to do the removal when there is one, since its list holds this marker too.
    if (Minimap* m = map_.get())
        m->RemoveItem(*this);
    else if (icon) {
        Engine::current().destroy(icon->object());
        icon = {};
    }
}

void MinimapItem::Register() {
    TypeRegistry::instance().add<MinimapItem>("MinimapItem").field("icon", &MinimapItem::icon).handler("Remove", &MinimapItem::Remove);
}

}  // namespace talon
