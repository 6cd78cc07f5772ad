/*
 * Turns a click into two calls on the live controller; the second asks for the banners' removal
 * again and also hides the promotion picture.
 */
#include "ads/DestroyNativeBanner.h"

#include "ads/AdsSequence.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void DestroyNativeBanner::OnButtonClick() {
    AdsSequence* ads = AdsSequence::instance.get();
    if (!ads) return;
    ads->DestroyBannerAds();
    ads->NativeDestroy();
}

void DestroyNativeBanner::Register() {
    TypeRegistry::instance().add<DestroyNativeBanner>("DestroyNativeBanner").handler("OnButtonClick", &DestroyNativeBanner::OnButtonClick);
}

}  // namespace talon
