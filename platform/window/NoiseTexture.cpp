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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSide, kSide, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace talon
