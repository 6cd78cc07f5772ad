#pragma once

#include "platform/media/Png.h"
#include "platform/media/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talon {

/// What an Image element shows: a named use of a shared texture (the whole of it). A sprite read
/// from a PNG file keeps the file's bytes, with its header already checked, and decodes them the
/// first time its texture is asked for: a headless run draws nothing and never pays for pixels.
/// Used from the main thread only.
class Sprite {
public:
    /// Throws MediaError when `texture` is null.
    Sprite(std::shared_ptr<const Texture> texture, std::string name);
    /// A sprite of PNG bytes, decoded when first drawn. `source` names the file in messages.
    /// Throws MediaError naming the texture when the header is no PNG's or over `limits`.
    Sprite(std::vector<std::uint8_t> png, std::string name, std::string source, PngLimits limits = {});

    /// The texture, decoded now if it was not yet. A picture damaged past its header is logged
    /// once, naming its file, and shows as one transparent pixel.
    const std::shared_ptr<const Texture>& texture() const;
    /// Decodes the picture if it was not yet; throws MediaError naming the texture when it is
    /// damaged (once: the sprite then shows nothing). What `talon check` calls, so damage is
    /// found before anyone draws.
    void decode() const;
    const std::string& name() const { return name_; }

private:
    mutable std::shared_ptr<const Texture> texture_;
    mutable std::vector<std::uint8_t> png_;
    std::string name_;
    std::string source_;
    PngLimits limits_;
};

}  // namespace talon
