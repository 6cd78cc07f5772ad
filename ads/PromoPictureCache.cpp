/*
 * Turns links to promotion pictures into PNG files on disk and later into sprites. GetTexture
 * fetches one link at a time, has the background worker decode and re-encode it into the picture
 * folder, then records the file name in the preferences, where a caller finds the name to give
 * LoadSprite. beginDocument installs a shared download budget that a pass picks up as it starts,
 * so it has to run before its document's hand-overs.
 */
#include "ads/PromoPictureCache.h"

#include "platform/core/BackgroundWork.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/Settings.h"
#include "platform/media/MediaError.h"
#include "platform/media/Png.h"
#include "platform/media/Texture.h"
#include "platform/net/NetSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string_view>

namespace talon {
namespace {

/// The pictures a configuration document may still start downloading.
struct PictureBudget {
    std::string document;
    std::size_t left = 0;
    std::size_t cap = 0;
    bool dropLogged = false;
    AddressOrigin linkOrigin = AddressOrigin::Download;
};

// Passes hold the budget by shared pointer: those of one document count down together, and a later
// beginDocument installs a new one without touching the count of a pass still waiting on a
// download.
std::shared_ptr<PictureBudget>& documentBudget() {
    static std::shared_ptr<PictureBudget> budget;
    return budget;
}

RunReset reset([] { documentBudget().reset(); });

std::shared_ptr<PictureBudget> newBudget(std::string document) {
    auto budget = std::make_shared<PictureBudget>();
    budget->document = std::move(document);
    budget->cap = Settings::current().get<std::size_t>("/promo/max_pictures");
    budget->left = budget->cap;
    return budget;
}

// Files of the data folder that belong to the game, never to a picture.
bool ownedByTheGame(std::string_view name) {
    // SQLite keeps its -wal, -shm and -journal files beside the database; moving one away can lose
    // committed data.
    static constexpr std::array<std::string_view, 6> owned = {"prefs.db",         "prefs.db-wal",    "prefs.db-shm",
                                                              "prefs.db-journal", "analytics.jsonl", "crash_reports.jsonl"};
    for (std::string_view o : owned)
        if (name == o) return true;
    // The dot test also covers "." and "..", and the last test keeps the picture folder from being
    // moved into itself.
    return name.empty() || name.front() == '.' || name == PromoPictureCache::kFolderName;
}

// Pictures of an older version lie beside the saved game; they move into the picture folder.
void adoptOldPictures(const DataFolder& data, const DataFolder& pictures) {
    PreferencesStore& prefs = StorageSystem::current().prefs();
    for (const PrefEntry& entry : prefs.entries()) {
        const std::string_view key = entry.key;
        if (!key.starts_with("ImageName_") && !key.starts_with("IconImageName_")) continue;
        const auto* name = std::get_if<std::string>(&entry.value);
        if (!name || name->empty()) continue;
        if (ownedByTheGame(*name)) {
            Log::error("promotion picture key " + entry.key + " named the game's own file " + *name + "; it is downloaded again");
            prefs.setString(entry.key, "");
            continue;
        }
        try {
            const auto from = data.resolve(*name);
            struct stat info {};
            // lstat looks at the entry itself, so a symbolic link stays where it is, like a folder
            // or a name without a file.
            if (::lstat(from.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
            std::rename(from.c_str(), pictures.resolve(*name).c_str());
        } catch (const StorageError&) {}
    }
}

}  // namespace

// "a/b/cat.png" gives "cat.png" and "a/b/" gives ""; whether the result is usable as a file name
// is left to DataFolder::resolve.
std::string PromoPictureCache::fileNameOf(const std::string& link) {
    const auto slash = link.rfind('/');
    return slash == std::string::npos ? link : link.substr(slash + 1);
}

PngLimits PromoPictureCache::limits() {
    const Settings& settings = Settings::current();
    PngLimits l;
    l.maxWidth = settings.get<std::uint32_t>("/png/max_width");
    l.maxHeight = settings.get<std::uint32_t>("/png/max_height");
    l.maxPixels = settings.get<std::uint64_t>("/png/max_pixels");
    return l;
}

DataFolder PromoPictureCache::folder() {
    const DataFolder& data = StorageSystem::current().data();
    const auto path = data.path() / kFolderName;
    std::error_code ec;
    // Has to be asked before the DataFolder is made, since that creates the folder: afterwards it
    // would always exist and the old pictures would never be moved in.
    const bool upgrade = !std::filesystem::exists(path, ec);
    DataFolder pictures(path);
    if (upgrade) adoptOldPictures(data, pictures);
    return pictures;
}

void PromoPictureCache::beginDocument(const std::string& document, AddressOrigin linkOrigin) {
    documentBudget() = newBudget(document);
    documentBudget()->linkOrigin = linkOrigin;
}

Routine PromoPictureCache::GetTexture(std::vector<std::string> links, std::string nameKeyPrefix) {
    std::shared_ptr<PictureBudget> budget = documentBudget() ? documentBudget() : newBudget("one hand-over");
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string& link = links[i];
        if (budget->left == 0) {
            if (!budget->dropLogged) {
                budget->dropLogged = true;
                Log::error("promotion pictures of " + budget->document + ": more than " + std::to_string(budget->cap) +
                           " pictures; the rest are not downloaded");
            }
            continue;
        }
        // Spent before the first suspension, so two passes of a document cannot both use the last
        // unit. A failed download does not give it back. With a cap of 3 and two hand-overs of 2
        // links, whichever link is reached last is dropped.
        --budget->left;
        auto request = Http::get(link, budget->linkOrigin);
        co_await request;
        if (request->failed()) {
            Log::error(request->error());
            continue;
        }
        // The number is the link's place in the list, counting skipped links too, so picture 2
        // still matches store link 2 when picture 1 failed.
        const std::string nameKey = nameKeyPrefix + std::to_string(i);
        if (!Prefs::getString(nameKey).empty()) continue;

        const DataFolder pictures = folder();
        const std::string name = fileNameOf(link);
        try {
            // Called only for its exception: a name that cannot be a file is turned away before
            // the worker spends time decoding.
            pictures.resolve(name);
        } catch (const StorageError& e) {
            Log::error("promotion picture " + excerpt(link, kExcerptAddressBytes) + ": not cached: " + e.what());
            continue;
        }
        // Decoding a large picture takes long; the frame only hands it over.
        auto work = BackgroundWork::current().run([bytes = request->bytes(), limits = limits(), pictures, name] {
            // Runs off the frame on its own copies of the bytes, limits, folder and name, so it
            // needs nothing from the suspended routine.
            pictures.writeFileAtomically(name, Png::encode(Png::decode(bytes, limits)));
        });
        co_await work;
        if (!work->failure().empty()) {
            Log::error("promotion picture " + excerpt(link, kExcerptAddressBytes) + ": not cached: " + work->failure());
            continue;
        }
        // Another hand-over may have cached this index meanwhile; the first name stays.
        if (!Prefs::getString(nameKey).empty()) continue;
        // The name is kept only once its file is complete, so a failed write is retried later.
        Prefs::setString(nameKey, name);
        Log::info(name);
    }
}

std::shared_ptr<Sprite> PromoPictureCache::LoadSprite(const std::string& name) {
    auto bytes = folder().readFile(name);
    if (!bytes) return nullptr;
    // The limits apply again on reading, so lowering them in the settings also rejects larger
    // pictures cached earlier.
    return std::make_shared<Sprite>(Texture::fromPng(name, *bytes, limits()), name);
}

}  // namespace talon
