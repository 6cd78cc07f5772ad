/*
 * Registers MeshRenderer under the name that content uses, binding three of its members to the
 * keys "shape", "model" and "color".
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void MeshRenderer::Register() {
    TypeRegistry::instance()
        .add<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("model", &MeshRenderer::model)
        .field("color", &MeshRenderer::color);
}

}  // namespace talon
