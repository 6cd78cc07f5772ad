/*
 * Builds sandbox ads in the shared world: each call creates a slot for the placement, wraps it in
 * an ad and links the two.
 */
#include "platform/services/ads/SandboxAudienceNetwork.h"

#include "platform/services/ads/SandboxAudienceInterstitial.h"
#include "platform/services/ads/SandboxAudienceRewardedVideo.h"

namespace talon {

std::shared_ptr<AudienceInterstitialAd> SandboxAudienceNetwork::createInterstitial(const std::string& placementId) {
    auto slot = SandboxAdSlot::create(world_, "facebook", "interstitial", placementId);
    auto ad = std::make_shared<SandboxAudienceInterstitial>(slot);
    // The owner is set here because the ad's constructor cannot yet hand out a shared pointer to
    // itself.
    slot->setOwner(ad);
    return ad;
}

std::shared_ptr<AudienceRewardedVideoAd> SandboxAudienceNetwork::createRewardedVideo(const std::string& placementId) {
    auto slot = SandboxAdSlot::create(world_, "facebook", "rewarded", placementId);
    auto ad = std::make_shared<SandboxAudienceRewardedVideo>(slot);
    slot->setOwner(ad);
    return ad;
}

}  // namespace talon
