#pragma once

#include "platform/ui/UiElement.h"

#include <string>

namespace talon {

/// A line or block of text on the screen (scores, briefings, prices).
class Text : public UiElement {
public:
    /// What it shows, UTF-8.
    std::string text;

    static void Register();
};

}  // namespace talon
