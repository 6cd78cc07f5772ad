/*
 * Builds each ad over a new slot that knows it as owner; the kind passed here matters, because the
 * slot raises the reward event only for "rewarded".
 */
#include "platform/sandbox/ads/SandboxAudienceNetwork.h"

#include "platform/sandbox/ads/SandboxAudienceInterstitial.h"
#include "platform/sandbox/ads/SandboxAudienceRewardedVideo.h"

namespace talon {

std::shared_ptr<AudienceInterstitialAd> SandboxAudienceNetwork::createInterstitial(const std::string& placementId) {
    return SandboxAdSlot::createOwned<SandboxAudienceInterstitial>(world_, "facebook", "interstitial", placementId);
}

std::shared_ptr<AudienceRewardedVideoAd> SandboxAudienceNetwork::createRewardedVideo(const std::string& placementId) {
    return SandboxAdSlot::createOwned<SandboxAudienceRewardedVideo>(world_, "facebook", "rewarded", placementId);
}

}  // namespace talon
