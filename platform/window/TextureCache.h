#pragma once

#include <GL/gl.h>

#include <memory>
#include <unordered_map>

namespace talon {

class Texture;

/// GL copies of the pictures the interface shows, made on first use and dropped once the
/// picture itself is gone, so that pictures made at run time (downloaded promotions) draw like
/// the shipped ones. Needs a current GL context.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture of `texture`, uploaded now when it is new.
    GLuint get(const std::shared_ptr<const Texture>& texture);
    /// A 1 x 1 white texture, for plain rectangles.
    GLuint white() const { return white_; }
    /// Deletes the copies of pictures no one holds any more.
    void dropUnused();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace talon
