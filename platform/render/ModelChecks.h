#pragma once

namespace talon {

/// The check that `talon check` runs on every scene of the build list: every MeshRenderer of
/// shape "model" names a model that reads (`models/NAME.glb`), in the scene and, with the first
/// scene, in every template. Models are read only in the window otherwise, so without it a
/// missing or damaged model would be found only on screen.
class ModelChecks {
public:
    /// Registers the check with ContentChecks; registering again replaces it.
    static void Register();
};

}  // namespace talon
