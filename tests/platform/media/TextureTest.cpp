/*
 * Checks that a Texture keeps the size and pixels it is made from, that decoding errors carry the
 * texture's name, and that sprites share one texture.
 */
#include "platform/media/MediaError.h"
#include "platform/media/Png.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace talon {
namespace {

using ::testing::HasSubstr;

TEST(Texture, FromPngKeepsSizeAndPixels) {
    const Image image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    auto texture = Texture::fromPng("ad_banner", Png::encode(image));
    EXPECT_EQ(texture->name(), "ad_banner");
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->pixels(), image.rgba);
}

TEST(Texture, ErrorsNameTheTexture) {
    const std::vector<std::uint8_t> garbage(64, 'g');
    try {
        Texture::fromPng("promo.png", garbage);
        FAIL() << "decoded garbage";
    } catch (const MediaError& e) {
        EXPECT_THAT(e.what(), HasSubstr("texture 'promo.png': damaged PNG"));
    }
    // Three bytes where 2 x 2 RGBA needs 16: raw pixels have their length checked too, not just
    // PNG data.
    EXPECT_THROW(Texture::fromImage("bad", Image{2, 2, {1, 2, 3}}), MediaError);
}

TEST(Sprite, SharesItsTextureAndNeedsOne) {
    auto texture = Texture::fromImage("atlas", Image{1, 1, {1, 2, 3, 4}});
    const Sprite icon(texture, "coin_icon");
    const Sprite other(texture, "coin_icon_small");
    EXPECT_EQ(icon.texture(), other.texture());
    EXPECT_EQ(icon.name(), "coin_icon");
    // A null texture is refused in the constructor, so the error appears where the sprite is made
    // and not at its first use.
    EXPECT_THROW(Sprite(nullptr, "empty"), MediaError);
}

}  // namespace
}  // namespace talon
