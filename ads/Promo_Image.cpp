/*
 * Shows cached cross-promotion pictures inline or full screen and opens their store pages.
 * PromoLinks takes the parallel link lists and starts the download pass; showPopUp later draws one
 * index, which selects both the cached file name and the store link. The inline click follows that
 * last index, while the full-screen click follows a link copied when its picture was shown.
 * Without a hand-over in this run showPopUp shows nothing, even if pictures are cached.
 */
#include "ads/Promo_Image.h"

#include "ads/ConfigBounds.h"
#include "ads/OptionalTextListCodec.h"
#include "ads/PromoPictureCache.h"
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

Ref<Promo_Image> Promo_Image::ins;

namespace {

RunReset reset([] { Promo_Image::ins = {}; });

void setShown(const Ref<UiImage>& image, bool shown) {
    if (UiImage* picture = image.get()) picture->object().setActive(shown);
}

// The sprite is set before the object is activated, so the previous promotion does not reappear.
void showPicture(const Component& owner, const Ref<UiImage>& image, std::shared_ptr<Sprite> sprite, const char* field) {
    UiImage* picture = need(image, owner, field);
    if (!picture) return;
    picture->sprite = std::move(sprite);
    picture->object().setActive(true);
}

}  // namespace

void Promo_Image::OnBegin() {
    // Reader hands its links over through this reference and abandons the full-size promotions
    // while it is empty.
    ins = this;
    setShown(promoImage, false);
    setShown(Interst_promoImage, false);
}

void Promo_Image::PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks) {
    // Both lists are replaced at full size, and slots stay "" until filled. With 3 store links and
    // 2 picture links, pairs 0 and 1 are stored, then index 2 throws after its store link was
    // recorded.
    store_Ids = std::vector<std::string>(storeIds.size());
    img_Links = std::vector<std::string>(imgLinks.size());
    for (std::size_t i = 0; i < storeIds.size(); ++i) {
        (*store_Ids)[i] = storeIds[i];
        Prefs::setString("storeLink" + std::to_string(i), storeIds[i]);
        if (i >= imgLinks.size())
            throw std::invalid_argument("promotion links: store link " + std::to_string(i) + " has no picture link (" +
                                        std::to_string(imgLinks.size()) + " given)");
        (*img_Links)[i] = imgLinks[i];
        Prefs::setString("imgLink" + std::to_string(i), imgLinks[i]);
    }
    Log::info("image ");
    // Comes last because GetTexture copies `img_Links`; a later hand-over does not change the
    // links of a pass already under way.
    StartRoutine(GetTexture());
}

Routine Promo_Image::GetTexture() { return PromoPictureCache::GetTexture(img_Links.value_or(std::vector<std::string>{}), "ImageName_"); }

std::shared_ptr<Sprite> Promo_Image::LoadSprite(const std::string& name) { return PromoPictureCache::LoadSprite(name); }

bool Promo_Image::showPopUp(int PromoType) {
    try {
        Log::info("In");
        if (!img_Links || img_Links->empty()) return false;
        random_No = Random::range(0, static_cast<int>(img_Links->size()));
        Log::info("Not Clicked");
        // An index not cached yet has an empty name; whether LoadSprite then throws or returns
        // nothing, the answer is false.
        auto sprite = LoadSprite(Prefs::getString("ImageName_" + std::to_string(random_No)));
        if (!sprite) return false;
        if (PromoType == 1) {
            // Looked up before anything is shown: if the index lies past the store links, at()
            // throws, the screen stays as it was and `Interst_storeLink` still fits the picture
            // last shown.
            const std::string link = store_Ids.value().at(static_cast<std::size_t>(random_No));
            showPicture(*this, Interst_promoImage, std::move(sprite), "Interst_promoImage");
            // Kept apart from `random_No`: after full-screen pick 1 and then inline pick 0,
            // play_InterstLink still opens link 1 while playLink opens link 0.
            Interst_storeLink = link;
        } else if (PromoType == 0) {
            showPicture(*this, promoImage, std::move(sprite), "promoImage");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Promo_Image::destroyPromo() { setShown(promoImage, false); }

void Promo_Image::destroyInterstPromo() { setShown(Interst_promoImage, false); }

void Promo_Image::playLink() {
    // The negative test precedes the cast, which would turn -1 into a huge index.
    if (!store_Ids || random_No < 0 || static_cast<std::size_t>(random_No) >= store_Ids->size()) {
        reportFault(*this, "store_Ids", "has no store link for promotion " + std::to_string(random_No));
        return;
    }
    UrlOpener::current().open((*store_Ids)[static_cast<std::size_t>(random_No)]);
}

void Promo_Image::play_InterstLink() { UrlOpener::current().open(Interst_storeLink); }

void Promo_Image::Register() {
    // A document hands over at most this many links, each stored under its index.
    NumberedKeyBounds::add({"storeLink", static_cast<int>(ConfigBounds::kListItems)});
    NumberedKeyBounds::add({"imgLink", static_cast<int>(ConfigBounds::kListItems)});
    // GetTexture numbers these keys by position in `img_Links`, so the cap on list items bounds
    // them as well.
    NumberedKeyBounds::add({"ImageName_", static_cast<int>(ConfigBounds::kListItems)});
    TypeRegistry::instance()
        .add<Promo_Image>("Promo_Image")
        .field("promoImage", &Promo_Image::promoImage)
        .field("Interst_promoImage", &Promo_Image::Interst_promoImage)
        .state("store_Ids", &Promo_Image::store_Ids)
        .state("img_Links", &Promo_Image::img_Links)
        .state("random_No", &Promo_Image::random_No)
        .state("Interst_storeLink", &Promo_Image::Interst_storeLink)
        .staticField("ins", &Promo_Image::ins)
        .handler("destroyPromo", &Promo_Image::destroyPromo)
        .handler("destroyInterstPromo", &Promo_Image::destroyInterstPromo)
        .handler("playLink", &Promo_Image::playLink)
        .handler("play_InterstLink", &Promo_Image::play_InterstLink)
        .handler("showPopUp", &Promo_Image::showPopUp);
}

}  // namespace talon
