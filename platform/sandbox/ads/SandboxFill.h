#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talon {

/// Whether a sandbox network fills its ad requests: "always", "never", or a pattern of y (fill)
/// and n (no fill) that repeats, one letter per request ("yyn": two fills, then none, ...).
class SandboxFill {
public:
    /// Always fills.
    SandboxFill() = default;
    /// The fill a setting text names, or nothing when the text is none of the forms above.
    static std::optional<SandboxFill> parse(std::string_view text);
    /// Whether the next request fills; moves along the pattern.
    bool next();
    const std::string& text() const { return text_; }

private:
    std::string text_ = "always";
    std::string pattern_ = "y";
    std::size_t cursor_ = 0;
};

}  // namespace talon
