/*
 * Translates sandbox slot events into Audience Network interstitial callbacks, holding them back
 * while no callback host is set.
 */
#include "platform/services/ads/SandboxAudienceInterstitial.h"

#include "platform/services/ads/SandboxHandlers.h"

namespace talon {

SandboxAudienceInterstitial::SandboxAudienceInterstitial(std::shared_ptr<SandboxAdSlot> slot) : slot_(std::move(slot)) {
    slot_->events.loaded = [this] {
        // The host is tested when the event fires, not when the handler is installed; an event
        // arriving before registration is dropped, not queued.
        if (!host_.empty()) callHandler(events_.didLoad);
    };
    slot_->events.failed = [this](const std::string& error) {
        if (!host_.empty()) callHandler(events_.didFailWithError, error);
    };
    slot_->events.opened = [this] {
        if (!host_.empty()) callHandler(events_.willLogImpression);
    };
    slot_->events.closed = [this](bool) {
        if (!host_.empty()) callHandler(events_.didClose);
    };
}

SandboxAudienceInterstitial::~SandboxAudienceInterstitial() { slot_->events = {}; }

}  // namespace talon
