#pragma once

#include <cstdint>

namespace talon {

/// The largest picture a decode accepts. Pictures come from content and from downloads (ad
/// creatives); the limits keep a hostile or broken header from claiming gigabytes of memory.
struct PngLimits {
    /// Pixels across.
    std::uint32_t maxWidth = 4096;
    /// Pixels down.
    std::uint32_t maxHeight = 4096;
    /// Width times height; 16 Mi pixels is 64 MiB of RGBA.
    std::uint64_t maxPixels = 16'777'216;
};

}  // namespace talon
