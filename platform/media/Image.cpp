/*
 * Checks that a picture's declared size is positive and matches its pixel buffer exactly, and
 * reports both sizes when it does not.
 */
#include "platform/media/Image.h"

#include "platform/media/MediaError.h"

#include <string>

namespace talon {

void Image::check(std::string_view what) const {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0)
        throw MediaError(std::string(what) + ": a picture of " + size + " pixels; expected a positive width and height");
    // Widened to size_t before multiplying, because int would overflow at sizes such as 30000 x
    // 30000.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected)
        throw MediaError(std::string(what) + ": " + std::to_string(rgba.size()) + " bytes of pixels for " + size + "; expected " +
                         std::to_string(expected));
}

}  // namespace talon
