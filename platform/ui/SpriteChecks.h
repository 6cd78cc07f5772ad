#pragma once

namespace talon {

/// The check that `talon check` runs on every scene of the build list: every picture the scene
/// loaded decodes. Sprites are decoded only when first drawn, so without it a picture damaged
/// past its header would be found only on screen.
class SpriteChecks {
public:
    /// Registers the check with ContentChecks; registering again replaces it.
    static void Register();
};

}  // namespace talon
