#pragma once

#include "platform/core/Routine.h"
#include "platform/media/PngLimits.h"
#include "platform/media/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// The cache of downloaded promotion pictures in the persistent data folder, shared by the
/// full-size and the icon promotions. Each picture index is cached once: its file name is kept
/// under the name key (prefix + index) and never refreshed. A file is named after the last
/// "/"-separated segment of its link and always holds PNG, whatever its extension says.
class PromoPictureCache {
public:
    /// Downloads `links` one at a time (no time limit of its own) and caches each picture whose
    /// name key `nameKeyPrefix` + index is still empty. A failed download, a picture that does not
    /// decode or exceeds the PNG limits, and a last segment that is not a plain file name (empty,
    /// ".", "..", separators, control characters, over 255 bytes) are logged and skipped, so no
    /// download writes outside the data folder and the index is tried again at the next hand-over.
    static Routine GetTexture(std::vector<std::string> links, std::string nameKeyPrefix);

    /// The cached picture `name` as a sprite covering the whole texture; nothing when the data
    /// folder holds no such file. Throws StorageError for a name that is not a plain file name
    /// and MediaError for a file that does not decode.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);

    /// The last "/"-separated segment of `link` (the whole link when it has no "/").
    static std::string fileNameOf(const std::string& link);

    /// The PNG limits of the settings ("/png/...").
    static PngLimits limits();
};

}  // namespace talon
