/*
 * Shows a label while the player is in the zone and turns it with the camera on each stay event.
 */
#include "quest/UI_Enabler.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "quest/LevelObjects.h"

namespace talon {

void UI_Enabler::OnBegin() {
    // The main camera replaces one set in content; without a main camera the content's value is
    // kept.
    if (Camera* camera = Camera::main()) m_Camera = &camera->object();
    LevelObjects::show(canvas, false);
}

void UI_Enabler::OnZoneEnter(Collider& other) {
    if (other.object().compareTag("Player") && !LevelObjects::isShown(canvas)) LevelObjects::show(canvas, true);
}

void UI_Enabler::OnZoneExit(Collider& other) {
    if (other.object().compareTag("Player") && LevelObjects::isShown(canvas)) LevelObjects::show(canvas, false);
}

void UI_Enabler::OnZoneStay(Collider& other) {
    if (other.object().compareTag("Player") && LevelObjects::isShown(canvas)) {
        SceneObject* label = canvas.get();
        const SceneObject* camera = m_Camera.get();
        // The target is the label's own position plus the camera's forward vector, so the label
        // turns along the view direction instead of towards the camera and does not tilt at the
        // screen's edges.
        if (camera) label->lookAt(label->position() + camera->forward(), camera->up());
        return;
    }
    if (auto* zone = object().getComponent<SphereCollider>()) Physics::IgnoreCollision(*zone, other);
}

void UI_Enabler::Register() {
    TypeRegistry::instance().add<UI_Enabler>("UI_Enabler").field("canvas", &UI_Enabler::canvas).field("m_Camera", &UI_Enabler::m_Camera);
}

}  // namespace talon
