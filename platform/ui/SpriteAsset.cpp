/*
 * Turns a picture name into a Sprite: the name is checked, the file's bytes are read whole, and
 * the Sprite is built from them. Failures found on the way, a MediaError included, leave as
 * ContentError, so a caller has one type to catch.
 */
#include "platform/ui/SpriteAsset.h"

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Json.h"
#include "platform/media/MediaError.h"

#include <fstream>
#include <vector>

namespace talon {

void SpriteAsset::addLoader(Content& content) {
    // The shared_ptr<void> still destroys a Sprite, because the deleter was fixed when the object
    // was made.
    content.addAssetLoader(AssetKind<Sprite>::name,
                           [](Content& c, const std::string& name) { return std::shared_ptr<void>(load(c, name)); });
}

std::shared_ptr<Sprite> SpriteAsset::load(const Content& content, const std::string& name) {
    // Both slash kinds are refused on every platform, so a name like "ui/coin" fails alike
    // everywhere.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw ContentError("no sprite \"" + name + "\": expected a picture name without folders");
    std::filesystem::path relative = std::filesystem::path("pictures") / (name + ".png");
    std::string shown = content.displayPath(relative);
    const std::filesystem::path path = content.root() / relative;
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Tested before the size is used: on failure file_size returns the largest value, which must
    // not reach the allocation below.
    if (!std::filesystem::is_regular_file(path) || !in || error)
        throw ContentError("no sprite \"" + name + "\": " + shown + " cannot be read (missing or not a file)");
    // Read whole, not a byte at a time: the level's pictures are read at every start.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An empty file gets past this, 0 bytes wanted and 0 read, and goes on to the Sprite
    // constructor.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw ContentError("no sprite \"" + name + "\": " + shown + " cannot be read (shorter than its size)");
    try {
        return std::make_shared<Sprite>(std::move(bytes), name, shown);
    } catch (const MediaError& e) {
        throw ContentError(shown + ": " + e.what());
    }
}

}  // namespace talon
