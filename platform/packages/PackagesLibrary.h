#pragma once

namespace talon {

/// Registers the component types of the outside packages the game expects: the purchase
/// package's shop screen, the minimap, the mesh effect and the NPC AI.
void registerPackagesLibrary();

}  // namespace talon
