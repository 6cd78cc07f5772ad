#pragma once

namespace talon {

/// The check that `talon check` runs on every scene of the build list: nothing a player clicks
/// lies under anything else that takes touches, so a click lands where the picture says.
///
/// A pressable element (a Button, Toggle, VirtualKeyButton or Slider, or a raycast target inside
/// one) is reported when another raycast target of the scene, drawn after it, overlaps its
/// rectangle, unless
/// - it is a control inside the pressed one (the close button of a full-screen picture);
/// - a panel that takes touches and holds nothing pressable itself (a dialog's backdrop) covers
///   it whole and is, or holds, what lies over it: the dialog hides it while open;
/// - the two are alternatives: both lie on branches switched off in the content (two panels
///   shown in turn), or they share one rectangle exactly (a button swapped for another).
/// Rectangles that only share an edge do not overlap.
class ClickableOverlapCheck {
public:
    /// Registers the check with ContentChecks; registering again replaces it.
    static void Register();
};

}  // namespace talon
