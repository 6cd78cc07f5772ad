#include "platform/media/Png.h"

#include "platform/media/MediaError.h"

#include <png.h>

#include <limits>
#include <string>

namespace talon {
namespace {

// Frees what libpng holds for a png_image on every way out.
class PngImage {
public:
    PngImage() { image_.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image& operator*() { return image_; }
    png_image* operator->() { return &image_; }
    std::string message() const { return image_.message; }

private:
    png_image image_{};
};

std::string sizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

Image Png::decode(std::span<const std::uint8_t> data, PngLimits limits) {
    if (data.empty()) throw MediaError("PNG: no data; expected a PNG picture");
    PngImage image;
    if (!png_image_begin_read_from_memory(&*image, data.data(), data.size()))
        throw MediaError("damaged PNG (" + image.message() + ")");

    const std::uint64_t width = image->width;
    const std::uint64_t height = image->height;
    if (width > limits.maxWidth || height > limits.maxHeight || width * height > limits.maxPixels)
        throw MediaError("PNG of " + sizeText(width, height) + " pixels is over the limit of " +
                         sizeText(limits.maxWidth, limits.maxHeight) + " and " +
                         std::to_string(limits.maxPixels) + " pixels");
    if (width * 4 > static_cast<std::uint64_t>(std::numeric_limits<png_int_32>::max()) ||
        height > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw MediaError("PNG of " + sizeText(width, height) + " pixels is too large to hold");

    image->format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(static_cast<std::size_t>(width * height * 4));
    if (!png_image_finish_read(&*image, nullptr, out.rgba.data(),
                               static_cast<png_int_32>(width * 4), nullptr))
        throw MediaError("damaged PNG of " + sizeText(width, height) + " pixels (" +
                         image.message() + ")");
    return out;
}

std::vector<std::uint8_t> Png::encode(const Image& picture) {
    picture.check("PNG encode");
    if (static_cast<std::uint64_t>(picture.width) * 4 >
        static_cast<std::uint64_t>(std::numeric_limits<png_int_32>::max()))
        throw MediaError("PNG encode: " + sizeText(picture.width, picture.height) +
                         " pixels is too wide");
    PngImage image;
    image->width = static_cast<png_uint_32>(picture.width);
    image->height = static_cast<png_uint_32>(picture.height);
    image->format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(picture.width * 4);

    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&*image, nullptr, &size, 0, picture.rgba.data(), stride,
                                   nullptr))
        throw MediaError("PNG encode failed (" + image.message() + ")");
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&*image, bytes.data(), &size, 0, picture.rgba.data(), stride,
                                   nullptr))
        throw MediaError("PNG encode failed (" + image.message() + ")");
    bytes.resize(size);
    return bytes;
}

}  // namespace talon
