/*
 * Decodes every sprite the content has loaded and reports those whose picture data fails.
 */
#include "platform/ui/SpriteChecks.h"

#include "platform/core/Content.h"
#include "platform/core/ContentCheck.h"
#include "platform/media/MediaError.h"
#include "platform/ui/SpriteAsset.h"

#include <filesystem>

namespace talon {
namespace {

void checkSprites(ContentCheckContext& ctx) {
    for (const auto& [name, asset] : ctx.content().loadedAssets(AssetKind<Sprite>::name)) {
        // The try sits inside the loop, so one damaged picture is reported and the remaining ones
        // are still decoded.
        try {
            static_cast<const Sprite*>(asset.get())->decode();
        } catch (const MediaError& e) {
            ctx.report(ctx.content().displayPath(std::filesystem::path("pictures") / (name + ".png")) + ": " + e.what());
        }
    }
}

}  // namespace

void SpriteChecks::Register() { ContentChecks::add("sprites", checkSprites); }

}  // namespace talon
