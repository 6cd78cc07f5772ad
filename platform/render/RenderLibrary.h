#pragma once

namespace talon {

/// Registers the render component types: MeshRenderer and Camera.
void registerRenderLibrary();

}  // namespace talon
