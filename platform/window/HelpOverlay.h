#pragma once

namespace talon {

class UiRenderer;

/// The key bindings over the game (F1): a dark panel with one line per binding.
class HelpOverlay {
public:
    void draw(UiRenderer& ui) const;
};

}  // namespace talon
