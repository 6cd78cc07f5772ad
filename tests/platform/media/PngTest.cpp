/*
 * Checks PNG encoding and decoding from both sides: pictures are sent through a round trip,
 * written by libpng in other layouts, or assembled byte by byte with headers and chunks that do
 * not match their content. The helpers that build raw bytes recompute the chunk checksums, so a
 * refusal has to come from the rule under test and not from a bad checksum. Refusals are expected
 * as MediaError, and several tests also look at the message, so a change of wording there breaks
 * them.
 */
#include "platform/media/MediaError.h"
#include "platform/media/Png.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace talon {
namespace {

using ::testing::HasSubstr;

// The pixels depend only on their index, so two calls with one size give equal images. Pixel 0 is
// 0, 255, 3 with alpha 0 and pixel 1 is 37, 254, 14 with alpha 128. A fully transparent pixel that
// still has colour shows up a codec that drops or premultiplies colour.
Image sample(int width, int height) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.push_back(static_cast<std::uint8_t>(i * 37));
        image.rgba.push_back(static_cast<std::uint8_t>(255 - i));
        image.rgba.push_back(static_cast<std::uint8_t>(i * 11 + 3));
        image.rgba.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 128 : 255));
    }
    return image;
}

// Overwrites four bytes in place, highest first, so 64 becomes 0, 0, 0, 64. It neither grows the
// vector nor checks the range: the caller must have made room up to `at + 4`.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A valid PNG whose header claims another size; the IHDR checksum is made to match, so only the
// size check can refuse it. Layout: 8 signature bytes, then IHDR length, type, width, height.
std::vector<std::uint8_t> withDeclaredSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = Png::encode(sample(1, 1));
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    // The checksum has to be taken after both sizes are written. It covers bytes 12 to 28, and its
    // own four bytes follow at 29.
    const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));  // type + 13 bytes
    putBigEndian(png, 29, crc);
    return png;
}

// Width and height differ, so swapping them cannot go unnoticed, and the whole pixel buffer is
// compared, transparent pixels included.
TEST(Png, RoundTripKeepsEveryByte) {
    const Image original = sample(7, 5);
    const std::vector<std::uint8_t> png = Png::encode(original);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));

    const Image decoded = Png::decode(png);
    EXPECT_EQ(decoded.width, 7);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.rgba, original.rgba);

    std::vector<std::uint8_t> trailed = png;  // bytes after the end chunk are not the picture's
    trailed.insert(trailed.end(), 40, 'x');
    EXPECT_EQ(Png::decode(trailed).rgba, original.rgba);
}

TEST(Png, OtherColourTypesAreReadAsRgba) {
    // The simplified libpng API needs a zeroed struct with its version set before any call.
    png_image gray{};
    gray.version = PNG_IMAGE_VERSION;
    gray.width = 3;
    gray.height = 1;
    gray.format = PNG_FORMAT_GRAY;
    const std::uint8_t pixels[] = {0, 100, 255};
    std::vector<std::uint8_t> png(1024);
    // `size` goes in as the room available and comes back as the bytes written. The resize below
    // then cuts off the unused tail, so the decoder gets just the file.
    png_alloc_size_t size = png.size();
    ASSERT_TRUE(png_image_write_to_memory(&gray, png.data(), &size, 0, pixels, 0, nullptr));
    png.resize(size);

    const Image decoded = Png::decode(png);
    // Each gray value is repeated over red, green and blue, and the missing alpha becomes 255: 100
    // turns into 100, 100, 100, 255.
    EXPECT_EQ(decoded.rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 100, 100, 100, 255, 255, 255, 255, 255}));
}

TEST(Png, DamagedDataIsRefused) {
    const std::vector<std::uint8_t> good = Png::encode(sample(16, 16));
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;  // inside the pixel data: its checksum no longer matches
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"not a PNG", std::vector<std::uint8_t>(100, 'x')},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"flipped byte", flipped},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // EXPECT_THROW sees only the type of an exception, so the inner block looks at the message
        // and throws it on. Without the rethrow the outer check would find nothing thrown and
        // fail.
        EXPECT_THROW(
            {
                try {
                    Png::decode(bytes);
                } catch (const MediaError& e) {
                    EXPECT_THAT(e.what(), ::testing::AnyOf(HasSubstr("damaged PNG"), HasSubstr("no data")));
                    throw;
                }
            },
            MediaError);
    }
}

TEST(Png, HeaderOverTheLimitsIsRefusedBeforeDecoding) {
    struct Case {
        std::uint32_t width, height;
        PngLimits limits;
    };
    // Each row breaks one limit in its own way. The last one keeps both sides under 10, but 8 x 8
    // is 64 pixels against a limit of 63, so only the pixel count can refuse it. The 4097 rows use
    // the default limits and try width and height separately.
    const std::vector<Case> cases = {
        {100000, 100000, {}},  // 40 GB of pixels if it were believed
        {4097, 1, {}},
        {1, 4097, {}},
        {8, 8, {10, 10, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        try {
            // The data behind the header is still that of a 1 x 1 picture. The expected message
            // about the limit therefore shows that the size was judged first, not that the decoder
            // ran short of pixels.
            Png::decode(withDeclaredSize(c.width, c.height), c.limits);
            ADD_FAILURE() << "decoded";
        } catch (const MediaError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::to_string(c.width) + " x " + std::to_string(c.height)));
            EXPECT_THAT(e.what(), HasSubstr("over the limit"));
        }
    }
    // Exactly at the limits is fine.
    EXPECT_EQ(Png::decode(Png::encode(sample(8, 8)), {8, 8, 64}).width, 8);
}

// Appends one whole chunk: length, four letters of type, data, checksum. The 12 extra bytes are
// the three fields around the data. The length counts the data alone, while the checksum covers
// type and data, so it starts at `at + 4`. Empty data gives a valid 12-byte chunk, as the end
// chunk needs.
void appendChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const std::size_t at = png.size();
    png.resize(at + 12 + data.size());
    putBigEndian(png, at, static_cast<std::uint32_t>(data.size()));
    std::copy(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4));
    std::copy(data.begin(), data.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    putBigEndian(png, at + 8 + data.size(), static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, static_cast<uInt>(4 + data.size()))));
}

TEST(Png, ImageDataThatInflatesPastTheDeclaredSizeIsRefused) {
    // 64 x 64 RGBA declares 64 * (1 + 256) bytes of scanlines; the stream holds 32 MiB of zeros.
    std::vector<std::uint8_t> raw(32u << 20, 0);
    // compressBound gives the worst case for the buffer; compress2 then replaces `packedSize` with
    // the length really used, and the vector is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    ASSERT_EQ(compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header(13, 0);
    putBigEndian(header, 0, 64);
    putBigEndian(header, 4, 64);
    // Bit depth 8 and colour type 6, which is RGBA. The three bytes left at zero select the
    // standard compression and filter methods and no interlacing.
    header[8] = 8;
    header[9] = 6;
    appendChunk(png, "IHDR", header);
    // The stream in one chunk, and cut across many.
    for (const std::size_t piece : {packed.size(), std::size_t{97}}) {
        SCOPED_TRACE("IDAT chunks of " + std::to_string(piece) + " bytes");
        std::vector<std::uint8_t> bomb = png;
        // A piece as long as the stream gives one pass of the loop. With 97 the last chunk is
        // shortened by `std::min`, so the pieces joined together are the same stream in both
        // cases, and a check made per chunk would not be enough.
        for (std::size_t at = 0; at < packed.size(); at += piece)
            appendChunk(bomb, "IDAT",
                        std::vector<std::uint8_t>(packed.begin() + static_cast<std::ptrdiff_t>(at),
                                                  packed.begin() + static_cast<std::ptrdiff_t>(std::min(packed.size(), at + piece))));
        appendChunk(bomb, "IEND", {});
        try {
            Png::decode(bomb);
            ADD_FAILURE() << "a bomb was decoded";
        } catch (const MediaError& e) {
            // 16448 is 64 rows of one filter byte and 64 * 4 pixel bytes, that is 64 * 257.
            EXPECT_THAT(e.what(), HasSubstr("inflates past the 16448 bytes its header declares"));
        }
    }
}

TEST(Png, DataEndingBeforeItsEndChunkIsRefused) {
    const std::vector<std::uint8_t> good = Png::encode(sample(16, 16));
    // The end chunk has no data, so it is exactly 12 bytes long. Cutting it leaves the pixels
    // complete, and only its absence can cause the refusal.
    const std::vector<std::uint8_t> noEnd(good.begin(), good.end() - 12);  // every row, no IEND
    EXPECT_THROW(Png::decode(noEnd), MediaError);
}

// Writes a picture with libpng's full API, for the layouts the simplified writer never makes.
// Every byte of row y is `y * 29 + byte * 7` (mod 256), or 0x5a when `patterned` is false.
std::vector<std::uint8_t> writeWithLayout(int width, int height, int colourType, int depth, int interlace, bool patterned = false) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, libpng reports a failure by jumping back here, where setjmp
    // then returns non-zero. The caller gets an empty vector, which stands for "could not be
    // written".
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng takes a plain function pointer, so the lambda may capture nothing. It reaches `out`
    // through the pointer registered with png_set_write_fn.
    const auto append = [](png_structp p, png_bytep data, png_size_t n) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        bytes.insert(bytes.end(), data, data + n);
    };
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colourType, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // This is 7 for Adam7 and 1 without interlacing. The full set of rows is handed over once per
    // pass, and libpng picks the pixels that belong to that pass.
    const int passes = png_set_interlace_handling(png);
    // The row length comes from libpng once the header is set, because it depends on the layout:
    // 17 pixels of 1-bit gray take 3 bytes, 17 pixels of 16-bit RGB take 102.
    std::vector<std::uint8_t> row(png_get_rowbytes(png, info), 0x5a);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            if (patterned)
                for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(y * 29 + static_cast<int>(i) * 7);
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Guards the inflate limit against being too tight. Adam7 adds a filter byte for each row of each
// pass: 3 x 5 RGBA needs 5 * 13 = 65 bytes plain, but 60 + 10 = 70 interlaced. A limit that
// counted one filter byte per picture row would refuse a good file. Sizes just past a multiple of
// 8, and sizes with empty passes, cover the edges of that sum.
TEST(Png, EveryLayoutWithinItsDeclaredSizeStillDecodes) {
    struct Layout {
        int colourType, depth;
    };
    const Layout layouts[] = {{PNG_COLOR_TYPE_RGBA, 8}, {PNG_COLOR_TYPE_GRAY, 1}, {PNG_COLOR_TYPE_RGB, 16}, {PNG_COLOR_TYPE_GRAY_ALPHA, 8}};
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {3, 5}, {17, 9}, {9, 17}})
        for (const Layout& layout : layouts)
            for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " type " + std::to_string(layout.colourType) +
                             " depth " + std::to_string(layout.depth) + " interlace " + std::to_string(interlace));
                const auto png = writeWithLayout(width, height, layout.colourType, layout.depth, interlace);
                ASSERT_FALSE(png.empty());
                Image decoded;
                ASSERT_NO_THROW(decoded = Png::decode(png));
                EXPECT_EQ(decoded.width, width);
                EXPECT_EQ(decoded.height, height);
            }
}

TEST(Png, EncodeRefusesInconsistentImages) {
    Image shortPixels = sample(4, 4);
    shortPixels.rgba.pop_back();
    // The first image has 63 bytes where 64 are needed. For 0 x 4 the empty buffer matches the
    // computed size of zero, so the sides themselves must be checked. For -1 x -1 the product is
    // positive and hides the signs.
    for (const Image& image : {shortPixels, Image{0, 4, {}}, Image{-1, -1, {}}}) EXPECT_THROW(Png::encode(image), MediaError);
}

TEST(Png, InterlacedAndDeepPicturesKeepTheirPixels) {
    constexpr int kWidth = 11, kHeight = 7;
    for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7})
        for (const int depth : {8, 16}) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " interlace " + std::to_string(interlace));
            // The expected values below do not depend on `interlace`, so a pass put back in the
            // wrong place shows as a wrong pixel.
            const Image decoded = Png::decode(writeWithLayout(kWidth, kHeight, PNG_COLOR_TYPE_RGB, depth, interlace, true));
            ASSERT_EQ(decoded.rgba.size(), std::size_t{kWidth * kHeight * 4});
            const int bytesPerChannel = depth / 8;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    for (int c = 0; c < 4; ++c) {
                        // A 16-bit channel scales to its high byte, rounded by the low one.
                        const int at = (x * 3 + c) * bytesPerChannel;
                        // Repeats the writer's formula for byte `at` of the row; the mask does
                        // what the cast to a byte did there. For channel 3 this would point into
                        // the next pixel, but alpha is expected to be 255 and the value is not
                        // used.
                        const int high = (y * 29 + at * 7) & 0xff;
                        const int low = (y * 29 + (at + 1) * 7) & 0xff;
                        // The 16-bit value is scaled by 255 / 65535 and rounded to nearest. At x
                        // 10, y 2, channel 2, `at` is 64, high is 250 and low is 1: 64001 * 255 /
                        // 65535 is 249 with remainder 2040, so 249 is expected. A decoder that
                        // merely kept the high byte would give 250.
                        const int expected = c == 3 ? 255
                            : depth == 8            ? high
                                         : (high * 256 + low) * 255 / 65535 + ((high * 256 + low) * 255 % 65535 >= 32768 ? 1 : 0);
                        ASSERT_EQ(decoded.rgba[static_cast<std::size_t>((y * kWidth + x) * 4 + c)], expected)
                            << x << "," << y << " channel " << c;
                    }
        }
}

}  // namespace
}  // namespace talon
