/*
 * Keeps one GL texture per picture, keyed by the picture's address and uploaded on the first
 * request. A weak reference in each entry tells whether that address still means the same picture,
 * without keeping the picture alive. The upload copies the pixels as they are then, and later
 * requests reuse that copy.
 */
#include "platform/window/TextureCache.h"

#include "platform/media/Texture.h"

#include <cstdint>

namespace talon {
namespace {

GLuint upload(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white_;
    auto it = entries_.find(texture.get());
    if (it != entries_.end()) {
        // Same address but another picture: the old one went and a new one took its place.
        if (it->second.source.lock() == texture) return it->second.id;
        glDeleteTextures(1, &it->second.id);
        // The stale entry has to go, as the emplace below would not replace an existing key.
        entries_.erase(it);
    }
    const GLuint id = upload(texture->width(), texture->height(), texture->pixels().data());
    entries_.emplace(texture.get(), Entry{texture, id});
    return id;
}

void TextureCache::dropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // The erased iterator cannot be advanced, so the loop goes on from the one erase
            // returns.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace talon
