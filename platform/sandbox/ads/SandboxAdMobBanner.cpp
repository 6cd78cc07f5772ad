/*
 * Implements the banner view by passing its calls on to an ad slot.
 */
#include "platform/sandbox/ads/SandboxAdMobBanner.h"

namespace talon {

SandboxAdMobBanner::SandboxAdMobBanner(std::shared_ptr<SandboxAdSlot> slot, AdMobAdSize size, AdMobBannerPosition position)
    : slot_(std::move(slot)), size_(size), position_(position) {}

void SandboxAdMobBanner::loadAd(const AdRequest& request) {
    // Stored before the load starts, so code that runs during it already sees the new request.
    lastRequest_ = request;
    slot_->load();
}

}  // namespace talon
