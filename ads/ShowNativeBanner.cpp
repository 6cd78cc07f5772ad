/*
 * Opening the panel turns on the inline promotion and the banner, and closing it takes both down.
 * Each partner is looked up afresh and tested on its own, so a missing one does not stop the
 * other.
 */
#include "ads/ShowNativeBanner.h"

#include "ads/AdsSequence.h"
#include "ads/Promo_Image.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void ShowNativeBanner::OnActivated() {
    if (Promo_Image* promo = Promo_Image::ins.get()) promo->showPopUp(0);
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::OnDeactivated() {
    if (Promo_Image* promo = Promo_Image::ins.get()) promo->destroyPromo();
    // Takes no banner kind, so a change of `BanerArgue` while the panel is open does not affect
    // the removal.
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->DestroyBannerAds();
}

void ShowNativeBanner::Register() {
    TypeRegistry::instance()
        .add<ShowNativeBanner>("ShowNativeBanner")
        .field("BanerArgue", &ShowNativeBanner::BanerArgue)
        .field("Nativeargu", &ShowNativeBanner::Nativeargu);
}

}  // namespace talon
