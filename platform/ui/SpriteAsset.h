#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/media/Sprite.h"

#include <memory>
#include <string>

namespace talon {

class Content;

/// Sprite fields read a picture name from content.
template <>
struct AssetKind<Sprite> {
    static constexpr const char* name = "sprite";
    static std::string nameOf(const Sprite& sprite) { return sprite.name(); }
};

/// Reads sprites from the content folder: the sprite NAME is `pictures/NAME.png`, read once and
/// shared by every element that shows it, and decoded when first drawn.
class SpriteAsset {
public:
    /// Registers the "sprite" asset loader with `content`.
    static void addLoader(Content& content);
    /// Loads `pictures/NAME.png`; throws ContentError naming the file when the name is not a
    /// plain file name, or the file is missing or its header is not a PNG's within the limits.
    static std::shared_ptr<Sprite> load(const Content& content, const std::string& name);
};

}  // namespace talon
