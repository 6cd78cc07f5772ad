/*
 * Looks up the current AdsSequence afresh on each click, so a button keeps working when the
 * controller appears or changes later.
 */
#include "ads/Ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void Ad::OnButtonClick() {
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(argu);
}

void Ad::Register() { TypeRegistry::instance().add<Ad>("Ad").field("argu", &Ad::argu).handler("OnButtonClick", &Ad::OnButtonClick); }

}  // namespace talon
