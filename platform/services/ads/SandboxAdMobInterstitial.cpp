/*
 * Adapts a shared sandbox slot to the AdMob interstitial interface: loadAd starts the slot, and
 * the slot's events are forwarded to the game's handlers.
 */
#include "platform/services/ads/SandboxAdMobInterstitial.h"

#include "platform/services/ads/SandboxHandlers.h"

namespace talon {

SandboxAdMobInterstitial::SandboxAdMobInterstitial(std::shared_ptr<SandboxAdSlot> slot) : slot_(std::move(slot)) {
    slot_->events.loaded = [this] { callHandler(events_.loaded); };
    slot_->events.failed = [this](const std::string& message) { callHandler(events_.failedToLoad, message); };
    slot_->events.opened = [this] { callHandler(events_.opening); };
    slot_->events.closed = [this](bool) { callHandler(events_.closed); };
}

// The slot is shared and may outlive this ad, so its lambdas capturing `this` must go.
SandboxAdMobInterstitial::~SandboxAdMobInterstitial() { slot_->events = {}; }

void SandboxAdMobInterstitial::loadAd(const AdRequest& request) {
    lastRequest_ = request;
    slot_->load();
}

}  // namespace talon
