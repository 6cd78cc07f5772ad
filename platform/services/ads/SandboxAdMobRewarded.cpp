/*
 * Connects a sandbox slot to the AdMob rewarded interface, passing on the slot's reward event
 * besides load, failure, open and close.
 */
#include "platform/services/ads/SandboxAdMobRewarded.h"

#include "platform/services/ads/SandboxHandlers.h"

namespace talon {

SandboxAdMobRewarded::SandboxAdMobRewarded(std::shared_ptr<SandboxAdSlot> slot) : slot_(std::move(slot)) {
    slot_->events.loaded = [this] { callHandler(events_.loaded); };
    slot_->events.failed = [this](const std::string& message) { callHandler(events_.failedToLoad, message); };
    slot_->events.opened = [this] { callHandler(events_.opening); };
    slot_->events.rewarded = [this] { callHandler(events_.userEarnedReward); };
    // The flag that comes with closing is dropped; the reward is reported only through the
    // `rewarded` event above.
    slot_->events.closed = [this](bool) { callHandler(events_.closed); };
}

SandboxAdMobRewarded::~SandboxAdMobRewarded() { slot_->events = {}; }

void SandboxAdMobRewarded::loadAd(const AdRequest& request) {
    lastRequest_ = request;
    slot_->load();
}

}  // namespace talon
