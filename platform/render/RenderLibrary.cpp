/*
 * Gathers the Register calls of five render types, Landscape, ParticleEffect and ModelChecks
 * included, so that one call makes them all.
 */
#include "platform/render/RenderLibrary.h"

#include "platform/render/Camera.h"
#include "platform/render/Landscape.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelChecks.h"
#include "platform/render/ParticleEffect.h"

namespace talon {

void registerRenderLibrary() {
    MeshRenderer::Register();
    Landscape::Register();
    ParticleEffect::Register();
    Camera::Register();
    ModelChecks::Register();
}

}  // namespace talon
