#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace talon {

/// One letter ready to draw: where it sits relative to the pen and where it is in the atlas.
struct Glyph {
    float advance = 0;  ///< pen move to the next letter, pixels
    float left = 0;  ///< from the pen to the bitmap's left edge, pixels
    float top = 0;  ///< from the baseline up to the bitmap's top edge, pixels
    float width = 0;  ///< bitmap size, pixels
    float height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas rectangle, 0..1, v0 at the bitmap's top row
};

/// Letters of one TrueType font rendered by FreeType into a single-channel texture on first use,
/// per pixel size, so that text of any size and any language the font covers (UTF-8) is drawn
/// from one texture. When the atlas fills, it starts over (and bumps `generation()` so drawers
/// fetch their glyphs again). Needs a current GL context.
class FontAtlas {
public:
    /// Opens the font file; throws std::runtime_error naming it when it cannot be read.
    explicit FontAtlas(const std::filesystem::path& fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of a code point at a size in pixels (clamped to 6..160); an unknown letter is
    /// the font's missing-glyph box.
    const Glyph& glyph(char32_t codePoint, int pixelSize);
    /// Distance between lines at that size, pixels.
    float lineHeight(int pixelSize);
    /// Width of one line of UTF-8 text at that size, pixels.
    float measure(std::string_view utf8, int pixelSize);

    GLuint texture() const { return texture_; }
    /// Changes each time the atlas starts over.
    int generation() const { return generation_; }

    /// The next code point of UTF-8 text at `at`, which moves past it; a broken sequence reads as
    /// U+FFFD and skips one byte.
    static char32_t nextCodePoint(std::string_view utf8, std::size_t& at);

private:
    void setSize(int pixelSize);
    void clear();

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int currentSize_ = 0;
    GLuint texture_ = 0;
    static constexpr int kAtlasSize = 1024;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int generation_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace talon
