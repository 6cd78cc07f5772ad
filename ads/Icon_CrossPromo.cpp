/*
 * Takes paired store and picture links for promoted icons, saves them in preferences, has the
 * pictures downloaded, and later puts a randomly chosen one into an icon slot. PromoLinks fills
 * the two lists and starts the download pass. showPopUp draws from the picture list and finds the
 * cached picture through the name stored under the same index. The chosen index goes to the slot
 * as its link number. playLink opens the store link at an index and leaves a click mark in
 * preferences, which later draws read to pass over that icon.
 */
#include "ads/Icon_CrossPromo.h"

#include "ads/ConfigBounds.h"
#include "ads/OptionalTextListCodec.h"
#include "ads/PromoPictureCache.h"
#include "ads/Show_IconPromo.h"
#include "platform/core/Excerpt.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RunReset.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/NumberedKeys.h"
#include "platform/storage/Prefs.h"

#include <stdexcept>

namespace talon {

int Icon_CrossPromo::current_No = 0;
Ref<Icon_CrossPromo> Icon_CrossPromo::ins;

namespace {

// Statics outlive a run, so without this reset a new run would begin with the previous run's last
// choice and component reference.
RunReset reset([] {
    Icon_CrossPromo::current_No = 0;
    Icon_CrossPromo::ins = {};
});

}  // namespace

// When several components begin, the one that begins last is the one found through ins.
void Icon_CrossPromo::OnBegin() { ins = this; }

void Icon_CrossPromo::PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks) {
    store_Ids = std::vector<std::string>(storeIds.size());
    // Sized from its own argument: with 2 store links and 3 picture links the third entry stays
    // empty and is neither saved nor logged.
    img_Links = std::vector<std::string>(imgLinks.size());
    for (std::size_t i = 0; i < storeIds.size(); ++i) {
        (*store_Ids)[i] = storeIds[i];
        Prefs::setString("IconStoreLink" + std::to_string(i), storeIds[i]);
        Log::info(excerpt(storeIds[i], kExcerptAddressBytes));
        // Checked only after the store link is saved: with 3 store links and 2 pictures,
        // "IconStoreLink2" is already written when this throws.
        if (i >= imgLinks.size())
            throw std::invalid_argument("icon promotion links: store link " + std::to_string(i) + " has no picture link (" +
                                        std::to_string(imgLinks.size()) + " given)");
        (*img_Links)[i] = imgLinks[i];
        Prefs::setString("IconImgLink" + std::to_string(i), imgLinks[i]);
        Log::info(excerpt(imgLinks[i], kExcerptAddressBytes));
    }
    Log::info("image ");
    // Must come last, since GetTexture reads img_Links at the call.
    StartRoutine(GetTexture());
}

Routine Icon_CrossPromo::GetTexture() {
    return PromoPictureCache::GetTexture(img_Links.value_or(std::vector<std::string>{}), "IconImageName_");
}

std::shared_ptr<Sprite> Icon_CrossPromo::LoadSprite(const std::string& name) { return PromoPictureCache::LoadSprite(name); }

void Icon_CrossPromo::showPopUp(const Ref<UiImage>& IconImage) {
    try {
        Log::info("In");
        if (!img_Links || img_Links->empty()) return;
        const int count = static_cast<int>(img_Links->size());
        const int links = static_cast<int>(store_Ids ? store_Ids->size() : 0);
        // Repeats only after a clicked icon. Each such pass raises clicked, so the loop ends even
        // when every icon has been clicked: with 3 links and clicked at 0, the third clicked icon
        // met ends the search.
        for (;;) {
            random_No = Random::range(0, count);
            // A repeat moves to the next index and wraps: of 3 icons, drawing 2 again gives (2 +
            // 1) % 3 = 0. A single icon gives 0 again, so it can still be shown.
            if (random_No == current_No) random_No = (random_No + 1) % count;
            current_No = random_No;
            Show_IconPromo* slot = Show_IconPromo::ins.get();
            if (!slot) return;
            slot->storeLinkNo = random_No;
            Log::info("RandomNo " + std::to_string(random_No));
            if (Prefs::getInt("IconImageclick_" + std::to_string(random_No)) == 1) {
                Log::info("Clicked");
                ++clicked;
                if (clicked < links) continue;
                return;
            }
            auto sprite = LoadSprite(Prefs::getString("IconImageName_" + std::to_string(random_No)));
            UiImage* image = IconImage.get();
            // Without a cached picture or a live image nothing is drawn, and no other icon is
            // tried in this call.
            if (sprite && image) {
                Log::info("NOt Clicked");
                image->sprite = std::move(sprite);
                image->object().setActive(true);
            }
            return;
        }
    } catch (const std::exception&) {
        // A choice that fails shows nothing; the slot stays as it was.
    }
}

void Icon_CrossPromo::destroyPopUp() {}

void Icon_CrossPromo::playLink(int no) {
    Log::info(std::to_string(no));
    if (!store_Ids || no < 0 || static_cast<std::size_t>(no) >= store_Ids->size()) {
        reportFault(*this, "store_Ids", "has no store link " + std::to_string(no) + " to open");
        return;
    }
    UrlOpener::current().open((*store_Ids)[static_cast<std::size_t>(no)]);
    // Written after the link is opened, so an exception from opening leaves the icon unmarked.
    Prefs::setInt("IconImageclick_" + std::to_string(no), 1);
}

void Icon_CrossPromo::Register() {
    // A document hands over at most this many links, each stored under its index.
    NumberedKeyBounds::add({"IconStoreLink", static_cast<int>(ConfigBounds::kListItems)});
    NumberedKeyBounds::add({"IconImgLink", static_cast<int>(ConfigBounds::kListItems)});
    NumberedKeyBounds::add({"IconImageName_", static_cast<int>(ConfigBounds::kListItems)});
    NumberedKeyBounds::add({"IconImageclick_", static_cast<int>(ConfigBounds::kListItems)});
    TypeRegistry::instance()
        .add<Icon_CrossPromo>("Icon_CrossPromo")
        .state("store_Ids", &Icon_CrossPromo::store_Ids)
        .state("img_Links", &Icon_CrossPromo::img_Links)
        .state("random_No", &Icon_CrossPromo::random_No)
        .state("clicked", &Icon_CrossPromo::clicked)
        .staticField("current_No", &Icon_CrossPromo::current_No)
        .staticField("ins", &Icon_CrossPromo::ins)
        .handler("destroyPopUp", &Icon_CrossPromo::destroyPopUp)
        .handler("playLink", &Icon_CrossPromo::playLink);
}

}  // namespace talon
