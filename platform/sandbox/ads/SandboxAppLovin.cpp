/*
 * Plays interstitials for one SDK key at a time through a slot made on the first preload after a
 * successful initialisation. Calls that have no slot to act on write their own trace records, so a
 * failed attempt still shows up.
 */
#include "platform/sandbox/ads/SandboxAppLovin.h"

#include "platform/sandbox/ads/SandboxAdSlot.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"

namespace talon {

void SandboxAppLovin::initializeSdk() {
    SandboxAdWorld::record("applovin", "interstitial", "init", sdkKey_);
    // Evaluated on each call, so initialising again with an empty key turns preloading off.
    initialized_ = !sdkKey_.empty();
    if (!initialized_) SandboxAdWorld::record("applovin", "interstitial", "failed", sdkKey_);
}

void SandboxAppLovin::preloadInterstitial() {
    if (!initialized_) {
        SandboxAdWorld::record("applovin", "interstitial", "load", sdkKey_);
        SandboxAdWorld::record("applovin", "interstitial", "failed", sdkKey_);
        return;
    }
    // One interstitial per SDK key; a preload while it is on screen fails.
    if (!interstitial_ || interstitial_->unit() != sdkKey_) interstitial_ = SandboxAdSlot::create(world_, "applovin", "interstitial", sdkKey_, false);
    interstitial_->load();
}

bool SandboxAppLovin::hasPreloadedInterstitial() const { return interstitial_ && interstitial_->isLoaded(); }

void SandboxAppLovin::showInterstitial() {
    // The slot records its own show and any refusal; the records below cover the case where none
    // was created.
    if (interstitial_) {
        interstitial_->show();
        return;
    }
    SandboxAdWorld::record("applovin", "interstitial", "show", sdkKey_);
    SandboxAdWorld::record("applovin", "interstitial", "failed", sdkKey_);
}

}  // namespace talon
