#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// An interaction prompt above an item or a body, on an object with a sphere trigger. Its
/// presence among a "Pickable" item's descendants marks an item whose delivery pays coins. The
/// label shows while the bird is in the zone and lies parallel to the screen; any other collider
/// that stays in the zone (or the bird while the label is hidden) is ignored by the prompt's
/// sphere from then on, so nothing else keeps reporting into it.
class UI_Enabler : public Behaviour {
public:
    /// The prompt's label.
    Ref<SceneObject> canvas;
    /// The camera the label faces; the main camera's object, found when the prompt begins.
    Ref<SceneObject> m_Camera;

    void OnBegin() override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;

    static void Register();
};

}  // namespace talon
