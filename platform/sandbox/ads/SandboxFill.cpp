/*
 * Turns a setting text into a repeating pattern and steps through it, one letter per request.
 */
#include "platform/sandbox/ads/SandboxFill.h"

namespace talon {

std::optional<SandboxFill> SandboxFill::parse(std::string_view text) {
    SandboxFill fill;
    fill.text_ = std::string(text);
    if (text == "always") {
        fill.pattern_ = "y";
    } else if (text == "never") {
        fill.pattern_ = "n";
    } else {
        // An empty pattern must be refused, since next() indexes it and divides by its size.
        if (text.empty() || text.find_first_not_of("yn") != std::string_view::npos) return std::nullopt;
        fill.pattern_ = std::string(text);
    }
    return fill;
}

bool SandboxFill::next() {
    const bool fills = pattern_[cursor_] == 'y';
    // Wraps at the end: "yyn" moves the cursor 0, 1, 2, then back to 0.
    cursor_ = (cursor_ + 1) % pattern_.size();
    return fills;
}

}  // namespace talon
