#include "ads/PromoPictureCache.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/media/MediaError.h"
#include "platform/media/Png.h"
#include "platform/media/Texture.h"
#include "platform/net/NetSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"

namespace talon {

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

Routine PromoPictureCache::GetTexture(std::vector<std::string> links, std::string nameKeyPrefix) {
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string& link = links[i];
        auto request = Http::get(link);
        co_await request;
        if (request->failed()) {
            Log::error(request->error());
            continue;
        }
        const std::string nameKey = nameKeyPrefix + std::to_string(i);
        if (!Prefs::getString(nameKey).empty()) continue;

        const DataFolder& data = StorageSystem::current().data();
        const std::string name = fileNameOf(link);
        try {
            data.resolve(name);
        } catch (const StorageError& e) {
            Log::error("promotion picture " + link + ": not cached: " + e.what());
            continue;
        }
        std::vector<std::uint8_t> png;
        try {
            png = Png::encode(Png::decode(request->bytes(), limits()));
        } catch (const MediaError& e) {
            Log::error("promotion picture " + link + ": not cached: " + e.what());
            continue;
        }
        try {
            data.writeFileAtomically(name, png);
        } catch (const StorageError& e) {
            Log::error("promotion picture " + link + ": not cached: " + e.what());
            continue;
        }
        // The name is kept only once its file is complete, so a failed write is retried later.
        Prefs::setString(nameKey, name);
        Log::info(name);
    }
}

std::shared_ptr<Sprite> PromoPictureCache::LoadSprite(const std::string& name) {
    auto bytes = StorageSystem::current().data().readFile(name);
    if (!bytes) return nullptr;
    return std::make_shared<Sprite>(Texture::fromPng(name, *bytes, limits()), name);
}

}  // namespace talon
