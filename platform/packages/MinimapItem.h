#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"

namespace talon {

class Minimap;

/// A marker of an object on the minimap: its icon follows the object around the map. Joins the
/// scene's minimap when it begins.
class MinimapItem : public Behaviour {
public:
    /// The icon on the map: a UI element whose rectangle the map centres on the object.
    Ref<UiElement> icon;

    /// Takes this marker off its map and destroys its icon.
    void Remove();
    /// The map tracking this marker, or nullptr.
    Minimap* map() const { return map_.get(); }

    void OnBegin() override;

    static void Register();

private:
    friend class Minimap;
    Ref<Minimap> map_;
};

}  // namespace talon
