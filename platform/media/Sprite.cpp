/*
 * Holds either a ready texture or PNG bytes still to be decoded. The byte constructor checks only
 * the header; decode() later fills the mutable texture_ and empties png_. texture() calls decode()
 * on demand and logs a MediaError instead of passing it on.
 */
#include "platform/media/Sprite.h"

#include "platform/core/Log.h"
#include "platform/media/MediaError.h"

namespace talon {

Sprite::Sprite(std::shared_ptr<const Texture> texture, std::string name) : texture_(std::move(texture)), name_(std::move(name)) {
    if (!texture_) throw MediaError("sprite '" + name_ + "': no texture; expected a texture to show");
}

Sprite::Sprite(std::vector<std::uint8_t> png, std::string name, std::string source, PngLimits limits)
    : png_(std::move(png)),
      name_(std::move(name)),
      source_(std::move(source)),
      limits_(limits) {
    try {
        Png::readHeader(png_, limits_);
    } catch (const MediaError& e) {
        throw MediaError("texture '" + name_ + "': " + e.what());
    }
}

void Sprite::decode() const {
    // A set texture_ is the mark that no decoding is left to do.
    if (texture_) return;
    try {
        texture_ = Texture::fromPng(name_, png_, limits_);
    } catch (const MediaError&) {
        // Damage is told once, to whoever decodes first; from then on the sprite shows nothing.
        Image nothing;
        nothing.width = 1;
        nothing.height = 1;
        nothing.rgba = {0, 0, 0, 0};
        texture_ = Texture::fromImage(name_, std::move(nothing));
        png_ = {};
        throw;
    }
    png_ = {};
}

const std::shared_ptr<const Texture>& Sprite::texture() const {
    try {
        decode();
    } catch (const MediaError& e) {
        Log::error(source_ + ": " + e.what() + "; shown as nothing");
    }
    // Not null here: decode() has kept or stored a texture, or left the one-pixel placeholder.
    return texture_;
}

}  // namespace talon
