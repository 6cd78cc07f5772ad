#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// The effect package's mesh effect (a skin): once applied to a mesh it wraps that mesh, keeping
/// the effect object on the mesh's pose every frame until applied elsewhere or cleared.
class MeshEffect : public Behaviour {
public:
    /// Applies the effect to `mesh` (the bird's body).
    void ApplyTo(SceneObject& mesh);
    /// Takes the effect off its mesh.
    void Clear();
    /// The mesh wearing the effect, or nullptr.
    SceneObject* mesh() const { return mesh_.get(); }

    void OnLateFrame() override;

    static void Register();

private:
    Ref<SceneObject> mesh_;
};

}  // namespace talon
