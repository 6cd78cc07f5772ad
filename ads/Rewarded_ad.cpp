/*
 * A click forwards `argu` to the mediation controller looked up at that moment, and registration
 * exposes the field and the click handler by name.
 */
#include "ads/Rewarded_ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void Rewarded_ad::OnButtonClick() {
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowRewardedAds(argu);
}

void Rewarded_ad::Register() {
    TypeRegistry::instance()
        .add<Rewarded_ad>("Rewarded_ad")
        .field("argu", &Rewarded_ad::argu)
        .handler("OnButtonClick", &Rewarded_ad::OnButtonClick);
}

}  // namespace talon
