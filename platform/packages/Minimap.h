#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace talon {

class Canvas;
class MinimapItem;

/// The minimap package's map: sits on the map's Canvas (which the game switches off and on with
/// its controls) and keeps the icon of every tracked item placed around the followed object,
/// seen from above (+X right, +Z up on the map).
class Minimap : public Behaviour {
public:
    /// The object at the centre of the map (the bird).
    Ref<SceneObject> target;
    /// Where the centre of the map lies, in reference pixels.
    Vec2 centre{0, 0};
    /// Reference pixels per metre.
    float scale = 1;

    /// The map's canvas on the same object, or nullptr.
    Canvas* canvas() const;
    /// Starts tracking an item (done by the item itself).
    void addItem(MinimapItem& item);
    /// Stops tracking an item and destroys its icon; nothing when it is not tracked.
    void RemoveItem(MinimapItem& item);
    /// Items tracked now.
    std::size_t itemCount() const;
    /// The tracked items, some perhaps gone since the last frame.
    const std::vector<Ref<MinimapItem>>& items() const { return items_; }

    void OnLateFrame() override;

    static void Register();

private:
    std::vector<Ref<MinimapItem>> items_;
};

}  // namespace talon
