#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Toggle.h"

#include <vector>

namespace talon {

/// One selectable item of a shop list: its toggle shows it chosen, its select button offers it.
struct ShopListItem {
    Ref<Toggle> toggle;
    Ref<SceneObject> selectButton;
};

/// Content form: {"toggle": "PATH#Toggle", "selectButton": "PATH"}; both required.
template <>
struct FieldCodec<ShopListItem> {
    static void read(ShopListItem& out, const Json& j, ReadContext& ctx);
    static void write(const ShopListItem& v, Json& out);
    static void copy(ShopListItem& dst, const ShopListItem& src, const CopyRemap& remap);
};

/// A list of shop items of which exactly one is chosen (nests, skins). Choosing an item
/// deselects the chosen one (toggle off, select button shown), tells the game's shop hooks,
/// then marks the new one (toggle on, select button hidden).
class ShopItemList : public Behaviour {
public:
    std::vector<ShopListItem> items;

    /// Chooses the item at `position` (0-based, counting every item). Out of range: an error
    /// line and nothing changes.
    void Select(int position);
    /// Shows `position` as chosen without telling the hooks (restoring a saved choice). Out of
    /// range: an error line and nothing changes.
    void showSelected(int position);
    /// The chosen item's position, or -1.
    int selected() const { return selected_; }

    static void Register();

private:
    bool inRange(int position, const char* operation) const;
    void deselectAll();
    void mark(int position);
    int selected_ = -1;
};

}  // namespace talon
