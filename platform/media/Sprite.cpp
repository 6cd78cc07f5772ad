#include "platform/media/Sprite.h"

#include "platform/media/MediaError.h"

namespace talon {

Sprite::Sprite(std::shared_ptr<const Texture> texture, std::string name) : texture_(std::move(texture)), name_(std::move(name)) {
    if (!texture_) throw MediaError("sprite '" + name_ + "': no texture; expected a texture to show");
}

}  // namespace talon
