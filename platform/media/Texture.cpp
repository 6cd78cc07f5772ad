/*
 * Builds shared textures from pictures or PNG bytes, checking the pixels first and putting the
 * texture's name into error messages.
 */
#include "platform/media/Texture.h"

#include "platform/media/MediaError.h"
#include "platform/media/Png.h"

namespace talon {

std::shared_ptr<Texture> Texture::fromImage(std::string name, Image image) {
    image.check("texture '" + name + "'");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Texture>(new Texture(std::move(name), std::move(image)));
}

std::shared_ptr<Texture> Texture::fromPng(const std::string& name, std::span<const std::uint8_t> png, PngLimits limits) {
    try {
        return fromImage(name, Png::decode(png, limits));
    } catch (const MediaError& e) {
        throw MediaError("texture '" + name + "': " + e.what());
    }
}

}  // namespace talon
