/*
 * Pins one object to another's pose: the applied mesh is held in a Ref, and the late-frame pass
 * copies its position and rotation until that Ref is empty.
 */
#include "platform/packages/MeshEffect.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void MeshEffect::ApplyTo(SceneObject& mesh) {
    mesh_ = &mesh;
    object().setPositionAndRotation(mesh.position(), mesh.rotation());
}

void MeshEffect::Clear() { mesh_ = {}; }

void MeshEffect::OnLateFrame() {
    // With itself as the mesh there is no other pose to copy, so that case is skipped.
    if (SceneObject* m = mesh_.get(); m && m != &object()) object().setPositionAndRotation(m->position(), m->rotation());
}

void MeshEffect::Register() {
    TypeRegistry::instance()
        .add<MeshEffect>("MeshEffect")
        .property<Ref<SceneObject>>(
            "mesh", [](const MeshEffect& e) { return e.mesh_; },
            [](MeshEffect& e, const Ref<SceneObject>& m) {
                if (m)
                    e.ApplyTo(*m);
                else
                    e.Clear();
            },
            FieldInfo::Role::State)
        .handler("Clear", &MeshEffect::Clear);
}

}  // namespace talon
