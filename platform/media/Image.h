#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace talon {

/// A picture in memory: 8-bit RGBA, rows top to bottom, no padding between rows.
struct Image {
    /// Pixels across.
    int width = 0;
    /// Pixels down.
    int height = 0;
    /// width * height * 4 bytes: red, green, blue, alpha (not premultiplied).
    std::vector<std::uint8_t> rgba;

    /// Throws MediaError, naming `what`, unless the size is positive and `rgba` holds exactly
    /// width * height * 4 bytes.
    void check(std::string_view what) const;
};

}  // namespace talon
