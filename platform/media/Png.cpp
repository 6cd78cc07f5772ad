#include "platform/media/Png.h"

#include "platform/media/MediaError.h"

#include <png.h>

#include <array>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace talon {
namespace {

// Frees what libpng holds for a png_image on every way out.
class PngImage {
public:
    // libpng rejects a png_image whose version field does not match its own. The other fields
    // start at zero, so freeing is harmless even if no read or write ever began.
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

std::string sizeText(std::uint64_t width, std::uint64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// Bytes of filtered scanlines an image of this header inflates to, Adam7 passes included.
std::uint64_t scanlineBytes(std::uint64_t width, std::uint64_t height, unsigned bitsPerPixel, bool interlaced) {
    // Each scanline is one filter byte plus its pixels rounded up to whole bytes: 5 pixels of 1
    // bit take (5 + 7) / 8 = 1 byte, so 2 with the filter byte. An empty pass has no lines, and so
    // no filter bytes either.
    const auto lines = [&](std::uint64_t w, std::uint64_t h) -> std::uint64_t {
        if (w == 0 || h == 0) return 0;
        return h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return lines(width, height);
    struct Pass {
        unsigned x0, dx, y0, dy;
    };
    // Adam7 splits the picture into seven smaller ones. Each pass takes the pixels from column x0
    // and row y0 on, in steps of dx and dy.
    constexpr std::array<Pass, 7> passes = {
        {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}}};
    std::uint64_t total = 0;
    for (const Pass& p : passes) {
        // Rounds up the number of columns the pass touches. For the second pass (x0 4, dx 8), a
        // width of 5 gives (5 - 4 + 7) / 8 = 1, and a width of 4 gives 0. The comparison also
        // keeps the unsigned subtraction from wrapping.
        const std::uint64_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
        total += lines(w, h);
    }
    return total;
}

// One pass of libpng's push reader over the whole file. It inflates the image data once, row by
// row, and stops at the first byte the rows do not need: data that would inflate to gigabytes
// costs one row more than the picture. libpng reports that stop as a warning, which the decode
// turns into a refusal.
struct PushDecode {
    PngLimits limits;
    Image picture;
    std::string refusal;  // ours: the size over the limits
    std::string message;  // libpng's, for damaged data
    std::uint64_t declaredBytes = 0;  // the filtered scanlines the header declares
    bool extraData = false;  // the image data goes on past the last row
    bool ended = false;  // the end chunk was reached
};

PushDecode& stateOf(png_structp png) { return *static_cast<PushDecode*>(png_get_progressive_ptr(png)); }

void onError(png_structp png, png_const_charp message) {
    static_cast<PushDecode*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    if (std::string_view(message).starts_with("Extra compressed data")) static_cast<PushDecode*>(png_get_error_ptr(png))->extraData = true;
}

void onInfo(png_structp png, png_infop info) {
    PushDecode& state = stateOf(png);
    const std::uint64_t width = png_get_image_width(png, info);
    const std::uint64_t height = png_get_image_height(png, info);
    const PngLimits& limits = state.limits;
    if (width > limits.maxWidth || height > limits.maxHeight || width * height > limits.maxPixels) {
        state.refusal = "PNG of " + sizeText(width, height) + " pixels is over the limit of " +
            sizeText(limits.maxWidth, limits.maxHeight) + " and " + std::to_string(limits.maxPixels) + " pixels";
        png_error(png, "over the limits");
    }
    state.declaredBytes = scanlineBytes(width, height, png_get_bit_depth(png, info) * png_get_channels(png, info),
                                        png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7);
    // Every colour type and depth becomes 8-bit RGBA: palettes and transparency expanded, 16 bits
    // scaled, grey copied to the three channels, opaque alpha added where there is none.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected row size after conversion to RGBA");
    state.picture.width = static_cast<int>(width);
    state.picture.height = static_cast<int>(height);
    // No exception may cross libpng's frames: a failed allocation is reported as libpng's error.
    try {
        state.picture.rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory for the pixels");
    }
}

void onRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int) {
    PushDecode& state = stateOf(png);
    if (!row || rowNumber >= static_cast<png_uint_32>(state.picture.height)) return;
    // Interlaced passes fill the row in steps: combine merges this pass's pixels into it.
    png_progressive_combine_row(png, state.picture.rgba.data() + static_cast<std::size_t>(rowNumber) * state.picture.width * 4, row);
}

void onEnd(png_structp png, png_infop) { stateOf(png).ended = true; }

// Only plain data lives in this frame: libpng leaves it by longjmp on an error.
void pushDecode(PushDecode& state, std::span<const std::uint8_t> data) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!png) throw MediaError("PNG: cannot start the decoder");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw MediaError("PNG: cannot start the decoder");
    }
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_chunk_malloc_max(png, 8u << 20);  // text and profile chunks inflate to 8 MiB at most
        png_set_benign_errors(png, 1);
        png_set_progressive_read_fn(png, &state, onInfo, onRow, onEnd);
        png_process_data(png, info, const_cast<png_bytep>(data.data()), data.size());
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

// Reads the header of `image` from `data` and checks its size against `limits`.
PngSize checkedHeader(PngImage& image, std::span<const std::uint8_t> data, PngLimits limits) {
    if (data.empty()) throw MediaError("PNG: no data; expected a PNG picture");
    if (!png_image_begin_read_from_memory(&*image, data.data(), data.size())) throw MediaError("damaged PNG (" + image.message() + ")");
    const std::uint64_t width = image->width;
    const std::uint64_t height = image->height;
    // Both factors fit in 32 bits, so the 64-bit product cannot overflow. With the default limits
    // 4096 x 4096 is exactly 16,777,216 pixels and still passes.
    if (width > limits.maxWidth || height > limits.maxHeight || width * height > limits.maxPixels)
        throw MediaError("PNG of " + sizeText(width, height) + " pixels is over the limit of " +
                         sizeText(limits.maxWidth, limits.maxHeight) + " and " + std::to_string(limits.maxPixels) + " pixels");
    // libpng takes the row stride as a signed 32-bit number, which at 4 bytes per pixel allows a
    // width of up to 536,870,911. The height must fit the int it is returned in.
    if (width * 4 > static_cast<std::uint64_t>(std::numeric_limits<png_int_32>::max()) ||
        height > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw MediaError("PNG of " + sizeText(width, height) + " pixels is too large to hold");
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

PngSize Png::readHeader(std::span<const std::uint8_t> data, PngLimits limits) {
    PngImage image;
    return checkedHeader(image, data, limits);
}

Image Png::decode(std::span<const std::uint8_t> data, PngLimits limits) {
    if (data.empty()) throw MediaError("PNG: no data; expected a PNG picture");
    PushDecode state;
    state.limits = limits;
    pushDecode(state, data);
    if (!state.refusal.empty()) throw MediaError(state.refusal);
    const Image& picture = state.picture;
    const std::string size = picture.rgba.empty()
        ? "PNG"
        : "PNG of " + sizeText(static_cast<std::uint64_t>(picture.width), static_cast<std::uint64_t>(picture.height)) + " pixels";
    if (!state.message.empty()) throw MediaError("damaged " + size + " (" + state.message + ")");
    if (state.extraData)
        throw MediaError(size + ": its image data inflates past the " + std::to_string(state.declaredBytes) + " bytes its header declares");
    if (!state.ended) throw MediaError("damaged " + size + " (the data ends before its end chunk)");
    return std::move(state.picture);
}

std::vector<std::uint8_t> Png::encode(const Image& picture) {
    // libpng reads height rows of width * 4 bytes from a bare pointer, so a buffer shorter than
    // the declared size would be read past its end.
    picture.check("PNG encode");
    if (static_cast<std::uint64_t>(picture.width) * 4 > static_cast<std::uint64_t>(std::numeric_limits<png_int_32>::max()))
        throw MediaError("PNG encode: " + sizeText(picture.width, picture.height) + " pixels is too wide");
    PngImage image;
    image->width = static_cast<png_uint_32>(picture.width);
    image->height = static_cast<png_uint_32>(picture.height);
    image->format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(picture.width * 4);

    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the number of bytes needed in `size`.
    if (!png_image_write_to_memory(&*image, nullptr, &size, 0, picture.rgba.data(), stride, nullptr))
        throw MediaError("PNG encode failed (" + image.message() + ")");
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&*image, bytes.data(), &size, 0, picture.rgba.data(), stride, nullptr))
        throw MediaError("PNG encode failed (" + image.message() + ")");
    // The second call sets `size` to what it actually wrote, so any spare bytes at the end are cut
    // off.
    bytes.resize(size);
    return bytes;
}

}  // namespace talon
