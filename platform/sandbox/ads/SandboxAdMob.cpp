/*
 * Creates the AdMob ad objects, each on a slot tied to the shared ad world. Interstitials and
 * rewarded ads are handed straight to the caller. Banners are also kept in a list here, which
 * keeps them alive after the game lets go of them.
 */
#include "platform/sandbox/ads/SandboxAdMob.h"

#include "platform/sandbox/ads/SandboxAdMobBanner.h"
#include "platform/sandbox/ads/SandboxAdMobInterstitial.h"
#include "platform/sandbox/ads/SandboxAdMobRewarded.h"

namespace talon {

std::shared_ptr<AdMobInterstitialAd> SandboxAdMob::createInterstitial(const std::string& adUnitId) {
    return SandboxAdSlot::createOwned<SandboxAdMobInterstitial>(world_, "admob", "interstitial", adUnitId);
}

std::shared_ptr<AdMobRewardedAd> SandboxAdMob::createRewarded(const std::string& adUnitId) {
    return SandboxAdSlot::createOwned<SandboxAdMobRewarded>(world_, "admob", "rewarded", adUnitId);
}

std::shared_ptr<AdMobBannerView> SandboxAdMob::createBanner(const std::string& adUnitId, AdMobAdSize size, AdMobBannerPosition position) {
    auto banner = std::make_shared<SandboxAdMobBanner>(SandboxAdSlot::create(world_, "admob", "banner", adUnitId), size, position);
    // Destroyed banners are dropped only here, when a new one is made, which keeps the list from
    // growing without end.
    std::erase_if(banners_, [](const auto& b) { return b->slot().state() == SandboxAdSlot::State::Destroyed; });
    banners_.push_back(banner);
    return banner;
}

std::vector<std::shared_ptr<SandboxAdMobBanner>> SandboxAdMob::banners() const {
    std::vector<std::shared_ptr<SandboxAdMobBanner>> out;
    // Destroyed banners may still be listed. After making A and B and destroying A, the list holds
    // both but only B is returned; making C then removes A.
    for (const auto& b : banners_)
        if (b->slot().state() != SandboxAdSlot::State::Destroyed) out.push_back(b);
    return out;
}

}  // namespace talon
