#pragma once

#include "platform/core/Component.h"

#include <string>

namespace talon {

/// Marks an on-screen control that only a finger needs (a steering stick): a desktop host draws
/// it small and faint while the player uses keys, with `keyHint` beside it. Controls that are
/// VirtualKeyButtons need no mark; their key is their hint.
class TouchOnly : public Component {
public:
    /// What does the same on a keyboard ("Arrows").
    std::string keyHint;

    static void Register();
};

}  // namespace talon
