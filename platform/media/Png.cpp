/*
 * Turns PNG bytes into RGBA pictures and back through libpng's simplified API. Reading goes
 * through checkedHeader, which opens the data and compares the declared size with the limits.
 * readHeader stops there, while decode first test-inflates the image data against the header and
 * only then allocates pixels and lets libpng fill them. encode validates the picture, asks libpng
 * for the output size and then writes. A PngImage carries libpng's state from one step to the next
 * and frees it on return or throw, and failures come out as MediaError.
 */
#include "platform/media/Png.h"

#include "platform/media/MediaError.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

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

// PNG stores its integers most significant byte first. The caller must make sure that four bytes
// are readable at `p`.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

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

// Inflates the image data once, into a small scratch buffer, and stops as soon as it passes what
// the header declares: a few kilobytes that inflate to gigabytes are refused after the declared
// size, instead of being inflated to the end inside the decoder. Damage is left for libpng to
// report.
void checkImageDataSize(std::span<const std::uint8_t> data) {
    constexpr std::size_t kSignature = 8;
    // The signature, the length and type of the first chunk and the 13 bytes of IHDR must all be
    // present before they are indexed below.
    if (data.size() < kSignature + 8 + 13) return;
    std::size_t at = kSignature;
    if (bigEndian32(&data[at]) != 13 || std::string_view(reinterpret_cast<const char*>(&data[at + 4]), 4) != "IHDR") return;
    const std::uint8_t* ihdr = &data[at + 8];
    const std::uint64_t width = bigEndian32(ihdr);
    const std::uint64_t height = bigEndian32(ihdr + 4);
    const unsigned depth = ihdr[8];
    // Maps the PNG colour type to samples per pixel. A palette picture (type 3) stores one index
    // per pixel, so it counts as one channel; unknown types give 0 and end the check.
    const unsigned channels = ihdr[9] == 0 ? 1 : ihdr[9] == 2 ? 3 : ihdr[9] == 3 ? 1 : ihdr[9] == 4 ? 2 : ihdr[9] == 6 ? 4 : 0;
    if (channels == 0 || depth == 0 || depth > 16) return;
    const std::uint64_t budget = scanlineBytes(width, height, channels * depth, ihdr[12] == 1);

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw MediaError("PNG: cannot start the inflater");
    struct End {
        z_stream& s;
        ~End() { inflateEnd(&s); }
    } end{stream};
    std::array<std::uint8_t, 64 * 1024> scratch;
    std::uint64_t inflated = 0;
    // A chunk is a 4-byte length, a 4-byte type, the payload and a 4-byte checksum, so 12 bytes
    // surround every payload. The loop condition also keeps the subtraction in the length test
    // from wrapping.
    for (at = kSignature; at + 12 <= data.size();) {
        const std::uint64_t length = bigEndian32(&data[at]);
        if (length > data.size() - at - 12) return;
        const std::string_view type(reinterpret_cast<const char*>(&data[at + 4]), 4);
        if (type == "IEND") return;
        if (type == "IDAT") {
            // All IDAT payloads form one zlib stream, so the inflater keeps its state from chunk
            // to chunk and only its input pointer changes. The cast is there for zlib's non-const
            // field; inflate does not write to its input.
            stream.next_in = const_cast<Bytef*>(&data[at + 8]);
            stream.avail_in = static_cast<uInt>(length);
            while (stream.avail_in > 0) {
                stream.next_out = scratch.data();
                stream.avail_out = static_cast<uInt>(scratch.size());
                const int rc = inflate(&stream, Z_NO_FLUSH);
                // What inflate left unused in the scratch buffer is subtracted to get the bytes it
                // produced. The total is tested after every call, so it passes the budget by at
                // most one buffer before the throw.
                inflated += scratch.size() - stream.avail_out;
                if (inflated > budget)
                    throw MediaError("PNG of " + sizeText(width, height) + " pixels: its image data inflates past the " +
                                     std::to_string(budget) + " bytes its header declares");
                if (rc == Z_STREAM_END) return;
                if (rc != Z_OK) return;
            }
        }
        at += 12 + length;
    }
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
    PngImage image;
    // This leaves `image` open for reading, and png_image_finish_read below continues from that
    // state.
    const PngSize size = checkedHeader(image, data, limits);
    const auto width = static_cast<std::uint64_t>(size.width);
    const auto height = static_cast<std::uint64_t>(size.height);
    // Must stay ahead of the resize and the full read, so that data which inflates too far is
    // refused before either happens.
    checkImageDataSize(data);

    image->format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(static_cast<std::size_t>(width * height * 4));
    // No background is needed because the output format keeps alpha, and no colour map because it
    // is not palette based. The positive stride stores rows top to bottom.
    if (!png_image_finish_read(&*image, nullptr, out.rgba.data(), static_cast<png_int_32>(width * 4), nullptr))
        throw MediaError("damaged PNG of " + sizeText(width, height) + " pixels (" + image.message() + ")");
    return out;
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
