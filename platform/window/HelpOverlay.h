#pragma once

#include <string>
#include <utility>
#include <vector>

namespace talon {

class UiRenderer;

/// The key bindings over the game (F1): a dark panel with one line per binding (device, effect).
class HelpOverlay {
public:
    void draw(UiRenderer& ui, const std::vector<std::pair<std::string, std::string>>& bindings) const;
};

}  // namespace talon
