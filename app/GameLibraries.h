#pragma once

namespace talon {

/// Registers the component types of every game library with the runtime.
void registerGameLibraries();

}  // namespace talon
