#include "platform/render/RenderLibrary.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelChecks.h"

namespace talon {

void registerRenderLibrary() {
    MeshRenderer::Register();
    Camera::Register();
    ModelChecks::Register();
}

}  // namespace talon
