#pragma once

namespace talon {

/// Registers the component types of the bird and its combat.
void registerPlayerLibrary();

}  // namespace talon
