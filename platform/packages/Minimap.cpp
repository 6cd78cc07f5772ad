/*
 * Projects tracked world positions onto a flat map in the late-frame pass. Items and map point at
 * each other, and both links are changed together here, so an item sits in one map's list at most.
 */
#include "platform/packages/Minimap.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/MinimapItem.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace talon {

Canvas* Minimap::canvas() const { return object().getComponent<Canvas>(); }

void Minimap::addItem(MinimapItem& item) {
    if (item.map_.get() == this) return;
    // Leaving the old list first keeps two maps from both moving the same icon.
    if (Minimap* old = item.map_.get()) std::erase(old->items_, Ref<MinimapItem>(item));
    item.map_ = this;
    items_.emplace_back(item);
}

void Minimap::RemoveItem(MinimapItem& item) {
    if (item.map_.get() != this) return;
    std::erase(items_, Ref<MinimapItem>(item));
    item.map_ = {};
    if (item.icon) Engine::current().destroy(item.icon->object());
    item.icon = {};
}

std::size_t Minimap::itemCount() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Ref<MinimapItem>& i) { return static_cast<bool>(i); }));
}

void Minimap::OnLateFrame() {
    // Entries of destroyed items go first, because the loop below dereferences each one unchecked.
    std::erase_if(items_, [](const Ref<MinimapItem>& i) { return !i; });
    if (!target) return;
    const Vec3 origin = target->position();
    for (const Ref<MinimapItem>& item : items_) {
        if (!item->icon) continue;
        const Vec3 p = item->object().position();
        UiElement& icon = *item->icon;
        // With centre (100, 100) and scale 2, an item 10 m along +X and 5 m along +Z lands at
        // (120, 110).
        const Vec2 at = centre + Vec2(p.x - origin.x, p.z - origin.z) * scale;
        icon.rect.x = at.x - icon.rect.width / 2;
        icon.rect.y = at.y - icon.rect.height / 2;
    }
}

void Minimap::Register() {
    TypeRegistry::instance()
        .add<Minimap>("Minimap")
        .field("target", &Minimap::target)
        .field("centre", &Minimap::centre)
        .field("scale", &Minimap::scale);
}

}  // namespace talon
