/*
 * Keeps the items' toggles and select buttons in step with one chosen position, and converts items
 * to and from JSON. Select and showSelected both check the range, deselect, then mark; only Select
 * tells the hooks, between the last two steps.
 */
#include "platform/packages/ShopItemList.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/RecordCodec.h"
#include "platform/packages/ShopHooks.h"

namespace talon {

void FieldCodec<ShopListItem>::read(ShopListItem& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"toggle", "selectButton"}, "a shop list item");
    ShopListItem item;
    RecordCodec::readMember(item.toggle, j, "toggle", ctx, true);
    RecordCodec::readMember(item.selectButton, j, "selectButton", ctx, true);
    out = item;
}

void FieldCodec<ShopListItem>::write(const ShopListItem& v, Json& out) {
    out = Json{{"toggle", toJson(v.toggle)}, {"selectButton", toJson(v.selectButton)}};
}

// Each reference goes through its own codec with `remap`, which a plain assignment would bypass.
void FieldCodec<ShopListItem>::copy(ShopListItem& dst, const ShopListItem& src, const CopyRemap& remap) {
    FieldCodec<Ref<Toggle>>::copy(dst.toggle, src.toggle, remap);
    FieldCodec<Ref<SceneObject>>::copy(dst.selectButton, src.selectButton, remap);
}

bool ShopItemList::inRange(int position, const char* operation) const {
    // With 4 items, positions 0 to 3 pass; an empty list refuses every position.
    if (position >= 0 && position < static_cast<int>(items.size())) return true;
    Log::error("ShopItemList \"" + object().path() + "\": " + operation + " expected a position 0.." +
               std::to_string(static_cast<int>(items.size()) - 1) + ", got " + std::to_string(position));
    return false;
}

void ShopItemList::deselectAll() {
    for (ShopListItem& item : items) {
        // Goes by the toggles and not by selected_, so an item that is already on without having
        // been chosen here is cleared too. Items that are off keep their button as it is.
        if (!item.toggle || !item.toggle->isOn()) continue;
        item.toggle->setIsOn(false);
        if (item.selectButton) item.selectButton->setActive(true);
    }
    selected_ = -1;
}

void ShopItemList::mark(int position) {
    // Indexes without a check of its own, so callers must have passed inRange first.
    ShopListItem& item = items[static_cast<std::size_t>(position)];
    if (item.toggle) item.toggle->setIsOn(true);
    if (item.selectButton) item.selectButton->setActive(false);
    selected_ = position;
}

void ShopItemList::Select(int position) {
    if (!inRange(position, "Select")) return;
    deselectAll();
    // While the hook runs, selected() returns -1, so the hook must take the new choice from
    // `position`.
    if (auto* hooks = object().getComponentInParent<ShopHooks>()) hooks->itemSelected(*this, position);
    mark(position);
}

void ShopItemList::showSelected(int position) {
    if (!inRange(position, "showSelected")) return;
    deselectAll();
    mark(position);
}

void ShopItemList::Register() {
    // Setting the "selected" state goes through showSelected, so restoring it does not reach the
    // hooks, while the "Select" handler does.
    TypeRegistry::instance()
        .add<ShopItemList>("ShopItemList")
        .field("items", &ShopItemList::items)
        .property<int>(
            "selected", &ShopItemList::selected, [](ShopItemList& list, const int& p) { list.showSelected(p); }, FieldInfo::Role::State)
        .handler("Select", &ShopItemList::Select);
}

}  // namespace talon
