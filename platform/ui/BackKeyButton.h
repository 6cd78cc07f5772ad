#pragma once

#include "platform/core/Component.h"

namespace talon {

class Selectable;

/// Marks the button on its object as the one the back key (Escape on a desktop) presses while
/// it is the topmost such button shown and taking presses: the pause button in the level, the
/// close button of a dialog. A host asks for it; the game itself never sees the key then.
class BackKeyButton : public Component {
public:
    /// Also pressed when the window loses the player's attention (the pause button), so a game
    /// left alone waits for the player instead of running on.
    bool onFocusLoss = false;

    /// The button of the topmost marked object of the loaded scenes that would take a press now
    /// (highest canvas sorting order, then latest in hierarchy order, as touches see it), or
    /// nullptr. With `focusLoss`, only those marked `onFocusLoss` count.
    static Selectable* topmost(bool focusLoss);

    static void Register();
};

}  // namespace talon
