/*
 * Fills a square with random bytes, uploads it as the first level of a one-channel GL texture,
 * then averages it down on the CPU and uploads each smaller level until a single texel is left.
 * The same seed gives the same generator sequence. It needs a current GL context, and leaves the
 * active unit's 2D binding at 0.
 */
#include "platform/window/NoiseTexture.h"

#include <GL/glext.h>

#include <random>
#include <vector>

namespace talon {

GLuint makeNoiseTexture(std::uint32_t seed) {
    constexpr int kSide = 256;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grey(0, 255);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kSide) * kSide);
    for (auto& t : texels) t = static_cast<std::uint8_t>(grey(random));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed bytes. At an alignment of 4, the second row of the 2 x 2 level would be read
    // from byte 4, past the end of its four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels averaged here, four texels into one, rather than by glGenerateMipmap:
    // a software driver draws those with a blit pipeline of its own, about a megabyte kept.
    int level = 0;
    // Sides 256 down to 1 make levels 0 to 8. The mipmapped filter below needs the whole chain, or
    // the texture is incomplete.
    for (int side = kSide;; side /= 2, ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
        if (side == 1) break;
        const int half = side / 2;
        std::vector<std::uint8_t> smaller(static_cast<std::size_t>(half) * static_cast<std::size_t>(half));
        const auto at = [&](int x, int y) {
            return static_cast<int>(texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)]);
        };
        // The + 2 rounds to nearest: texels 1, 2, 2, 2 give 9 / 4 = 2, where a plain division
        // would give 1 and darken every level.
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                smaller[static_cast<std::size_t>(y) * static_cast<std::size_t>(half) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(
                        (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4);
        texels.swap(smaller);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace talon
