/*
 * Rasterises letters on demand and packs them in rows, left to right, into one square texture,
 * remembering each by size and code point. A lookup that misses sets the face's size, renders the
 * letter, finds it a place and uploads it. When no row is left, everything is dropped and packing
 * restarts at the corner, with a new generation number. Measuring text uses the same lookup, so it
 * too can fill or restart the atlas.
 */
#include "platform/window/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <stdexcept>

namespace talon {

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) {
    if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_)) {
        // A constructor that throws gets no destructor call, so the library is released by hand.
        FT_Done_FreeType(library_);
        throw std::runtime_error(fontFile.string() + ": not a readable font");
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // No pixels are given, so the contents are undefined until clear() below writes zeros.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clear();
}

FontAtlas::~FontAtlas() {
    glDeleteTextures(1, &texture_);
    // The face goes before the library that owns it.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void FontAtlas::clear() {
    // Band by band from a small block of zeros, rather than a CPU copy of the whole atlas.
    constexpr int kBand = 32;
    // With a remainder the last band would reach past the texture's edge and GL would reject it.
    static_assert(kAtlasSize % kBand == 0);
    static const std::array<std::uint8_t, static_cast<std::size_t>(kAtlasSize) * kBand> zeros{};
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int y = 0; y < kAtlasSize; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kAtlasSize, kBand, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    // References handed out by glyph() end here.
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    ++generation_;
}

void FontAtlas::setSize(int pixelSize) {
    if (pixelSize == currentSize_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

const Glyph& FontAtlas::glyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 6, 160);
    // Size in the upper 32 bits, code point in the lower, so the two cannot collide. The size is
    // clamped first, so 200 and 160 share entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    setSize(pixelSize);
    Glyph g;
    if (FT_Load_Char(face_, codePoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // The extra 1 is the gap to the next letter: at pen 1000 a width of 23 still fits, 24
        // starts a new row.
        if (penX_ + w + 1 > kAtlasSize) {
            penX_ = 0;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 > kAtlasSize) {
            clear();
            setSize(pixelSize);
            FT_Load_Char(face_, codePoint, FT_LOAD_RENDER);
        }
        if (w > 0 && h > 0) {
            glBindTexture(GL_TEXTURE_2D, texture_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // FreeType may pad its rows, so GL is told the real row length, in pixels of one byte
            // each. It is set back to 0 below because it would skew later uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, bm.pitch);
            glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, bm.buffer);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        // FreeType counts in 64ths of a pixel: 640 is an advance of 10.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.left = static_cast<float>(slot->bitmap_left);
        g.top = static_cast<float>(slot->bitmap_top);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        const float s = 1.0f / kAtlasSize;
        g.u0 = static_cast<float>(penX_) * s;
        g.v0 = static_cast<float>(penY_) * s;
        g.u1 = static_cast<float>(penX_ + w) * s;
        g.v1 = static_cast<float>(penY_ + h) * s;
        // The empty column keeps linear filtering from picking up the neighbouring letter.
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
    }
    // A letter that failed to load is stored too, with zero size and advance, so it is not tried
    // again until the atlas restarts.
    return glyphs_.emplace(key, g).first->second;
}

float FontAtlas::lineHeight(int pixelSize) {
    setSize(std::clamp(pixelSize, 6, 160));
    return static_cast<float>(face_->size->metrics.height) / 64.0f;
}

float FontAtlas::measure(std::string_view utf8, int pixelSize) {
    float width = 0;
    for (std::size_t at = 0; at < utf8.size();) width += glyph(nextCodePoint(utf8, at), pixelSize).advance;
    return width;
}

char32_t FontAtlas::nextCodePoint(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The caller must pass a position inside the text; it is not checked here.
    const unsigned char lead = byte(at);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= s.size()) {
        ++at;
        return extra == 0 ? lead : U'\uFFFD';
    }
    // The mask keeps the lead byte's payload: for C3 A9, C3 gives 3, and adding the six bits 29
    // (hex) makes U+00E9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(at + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            // One byte is skipped, not the whole sequence, so C3 41 reads as U+FFFD and then as
            // the letter A.
            ++at;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace talon
