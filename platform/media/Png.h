#pragma once

#include "platform/media/Image.h"
#include "platform/media/PngLimits.h"

#include <cstdint>
#include <span>
#include <vector>

namespace talon {

/// A picture's size as its PNG header declares it.
struct PngSize {
    int width = 0;
    int height = 0;
};

/// PNG reading and writing with libpng: every PNG colour type and bit depth is read as 8-bit
/// RGBA in one pass whose inflate stops at the last row the header declares.
class Png {
public:
    /// Decodes a whole PNG file held in memory. Throws MediaError for damaged or truncated data,
    /// for a header declaring a size over `limits` (refused before any pixel memory is taken) and
    /// for image data that goes on past the rows the header declares.
    static Image decode(std::span<const std::uint8_t> data, PngLimits limits = {});
    /// Reads only the header: the size, checked against `limits`. Throws MediaError as decode
    /// does for a file that is no PNG or a size over the limits; damage past the header is found
    /// only by decode.
    static PngSize readHeader(std::span<const std::uint8_t> data, PngLimits limits = {});

    /// Encodes `image` as an 8-bit RGBA PNG. Throws MediaError when the image is inconsistent.
    static std::vector<std::uint8_t> encode(const Image& image);
};

}  // namespace talon
