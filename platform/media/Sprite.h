#pragma once

#include "platform/media/Texture.h"

#include <memory>
#include <string>

namespace talon {

/// What an Image element shows: a named use of a shared texture (the whole of it).
class Sprite {
public:
    /// Throws MediaError when `texture` is null.
    Sprite(std::shared_ptr<const Texture> texture, std::string name);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const std::string& name() const { return name_; }

private:
    std::shared_ptr<const Texture> texture_;
    std::string name_;
};

}  // namespace talon
