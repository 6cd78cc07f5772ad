/*
 * Calls the Register function of the render components, MeshRenderer before Camera.
 */
#include "platform/render/RenderLibrary.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace talon {

void registerRenderLibrary() {
    MeshRenderer::Register();
    Camera::Register();
}

}  // namespace talon
