#pragma once

#include "platform/core/Routine.h"
#include "platform/media/PngLimits.h"
#include "platform/media/Sprite.h"
#include "platform/net/HttpUrl.h"
#include "platform/storage/DataFolder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// The cache of downloaded promotion pictures, shared by the full-size and the icon promotions.
/// Pictures live in a folder of their own, "pictures" inside the data folder, where nothing else
/// is kept: a name taken from a link ("prefs.db", "analytics.jsonl") can never reach a file the
/// game owns. Each picture index is cached once: its file name is kept under the name key
/// (prefix + index) and never refreshed. A file is named after the last "/"-separated segment
/// of its link and always holds PNG, whatever its extension says.
class PromoPictureCache {
public:
    /// The folder of cached pictures inside the data folder.
    static constexpr const char* kFolderName = "pictures";

    /// Downloads `links` one at a time (no time limit of its own) and caches each picture whose
    /// name key `nameKeyPrefix` + index is still empty. Links are downloaded addresses: http and
    /// https only. Decoding, re-encoding and writing run on the background worker; the name key
    /// is written once the file is complete, when the work is handed back. A failed download, a
    /// picture that does not decode or exceeds the PNG limits, and a last segment that is not a
    /// plain file name are logged and skipped, and the index is tried again at the next
    /// hand-over. A picture past the document's cap (beginDocument) is dropped unfetched.
    static Routine GetTexture(std::vector<std::string> links, std::string nameKeyPrefix);

    /// Starts counting the pictures of a new configuration document `document`: the hand-overs
    /// it makes until the next call download at most "/promo/max_pictures" pictures together, and
    /// what is dropped beyond that is logged once. `linkOrigin` is what its links may read: a
    /// document shipped with the game (a `file:` address from the settings) may name shipped
    /// pictures, a downloaded one only http and https. Hand-overs made outside a document each
    /// count on their own, as downloaded ones.
    static void beginDocument(const std::string& document, AddressOrigin linkOrigin);

    /// The cached picture `name` as a sprite covering the whole texture; nothing when the
    /// picture folder holds no such file. Throws StorageError for a name that is not a plain
    /// file name and MediaError for a file that does not decode.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);

    /// The folder of cached pictures, created when missing. On the first use in a data folder
    /// made by an older version, pictures cached beside the saved game are moved in, and a name
    /// key naming one of the game's own files is emptied, so that index is downloaded again.
    static DataFolder folder();

    /// The last "/"-separated segment of `link` (the whole link when it has no "/").
    static std::string fileNameOf(const std::string& link);

    /// The PNG limits of the settings ("/png/...").
    static PngLimits limits();
};

}  // namespace talon
