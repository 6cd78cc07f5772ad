/*
 * Turns a sprite name into a Sprite built from the bytes of its PNG file. Failures over the name,
 * the file or the picture data come out as ContentError, so callers of load() have one error type
 * to handle for them.
 */
#include "platform/ui/SpriteAsset.h"

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Json.h"
#include "platform/media/MediaError.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace talon {

void SpriteAsset::addLoader(Content& content) {
    content.addAssetLoader(AssetKind<Sprite>::name,
                           [](Content& c, const std::string& name) { return std::shared_ptr<void>(load(c, name)); });
}

std::shared_ptr<Sprite> SpriteAsset::load(const Content& content, const std::string& name) {
    // Separators and dot names are refused before the path is built, so a name cannot select
    // another folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw ContentError("no sprite \"" + name + "\": expected a picture name without folders");
    std::filesystem::path relative = std::filesystem::path("pictures") / (name + ".png");
    std::string shown = content.displayPath(relative);
    std::ifstream in(content.root() / relative, std::ios::binary);
    // The file type is tested as well as the stream, because on some platforms a directory can be
    // opened as a stream.
    if (!std::filesystem::is_regular_file(content.root() / relative) || !in)
        throw ContentError("no sprite \"" + name + "\": " + shown + " cannot be read (missing or not a file)");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return std::make_shared<Sprite>(std::move(bytes), name, shown);
    } catch (const MediaError& e) {
        throw ContentError(shown + ": " + e.what());
    }
}

}  // namespace talon
