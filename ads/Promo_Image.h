#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// Full-size cross-promotion: pictures of other games, each linking to its store page, shown
/// inline beside a banner or full screen in place of an interstitial. The configuration hands the
/// links over; the pictures are downloaded once per index into the data folder and always shown
/// from there, so a promotion appears only once its picture has been cached.
class Promo_Image : public Behaviour {
public:
    // Designer-set.
    /// The inline promotion picture; hidden when the component begins.
    Ref<UiImage> promoImage;
    /// The full-screen promotion picture; hidden when the component begins.
    Ref<UiImage> Interst_promoImage;

    // Run time.
    /// Store links of the current hand-over; absent until the first one of this run.
    std::optional<std::vector<std::string>> store_Ids;
    /// Picture links of the current hand-over, parallel to `store_Ids`.
    std::optional<std::vector<std::string>> img_Links;
    /// The promotion last chosen by `showPopUp`.
    int random_No = 0;
    /// Store link of the promotion last shown full screen.
    std::string Interst_storeLink;

    /// The live full-size promotion; set when it begins.
    static Ref<Promo_Image> ins;

    /// Publishes `ins` and hides both pictures.
    void OnBegin() override;

    /// Takes the parallel lists of a hand-over, records each pair under "storeLink" + i and
    /// "imgLink" + i, and starts a download pass. Throws std::invalid_argument at the first store
    /// link without a picture link: the pairs before it stay recorded and nothing is downloaded.
    void PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks);
    /// The download pass over `img_Links`, caching under "ImageName_" + i.
    Routine GetTexture();
    /// The cached picture `name`, or nothing.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    /// Picks a promotion at random and shows its cached picture: 0 inline, 1 full screen (then
    /// `Interst_storeLink` is its store link). True when a picture is on screen; false when the
    /// pick has no cached picture, before the first hand-over, and on any failure.
    bool showPopUp(int PromoType);
    /// Hides the inline picture.
    void destroyPromo();
    /// Hides the full-screen picture.
    void destroyInterstPromo();
    /// Opens the store link of the promotion last chosen.
    void playLink();
    /// Opens the store link of the promotion shown full screen.
    void play_InterstLink();

    static void Register();
};

}  // namespace talon
