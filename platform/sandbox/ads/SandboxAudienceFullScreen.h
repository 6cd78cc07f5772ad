#pragma once

#include "platform/services/ads/AudienceFullScreenAd.h"
#include "platform/sandbox/ads/SandboxAdSlot.h"
#include "platform/sandbox/ads/SandboxHandlers.h"

#include <memory>
#include <string>

namespace talon {

/// A sandbox Audience Network full-screen ad of the port `Port` (an interstitial or a rewarded
/// video), played by its slot. Its callbacks reach the game only once a callback host is
/// registered; the reward event is passed on when the port has one.
template <class Port>
class SandboxAudienceFullScreen : public Port {
public:
    using Events = typename Port::Events;

    explicit SandboxAudienceFullScreen(std::shared_ptr<SandboxAdSlot> slot) : slot_(std::move(slot)) {
        slot_->events.loaded = [this] {
            if (!host_.empty()) callHandler(events_.didLoad);
        };
        slot_->events.failed = [this](const std::string& error) {
            if (!host_.empty()) callHandler(events_.didFailWithError, error);
        };
        slot_->events.opened = [this] {
            if (!host_.empty()) callHandler(events_.willLogImpression);
        };
        if constexpr (requires(Events& e) { e.rewardedVideoAdComplete; })
            slot_->events.rewarded = [this] {
                if (!host_.empty()) callHandler(events_.rewardedVideoAdComplete);
            };
        slot_->events.closed = [this](bool) {
            if (!host_.empty()) callHandler(events_.didClose);
        };
    }
    ~SandboxAudienceFullScreen() override { slot_->events = {}; }

    Events& events() override { return events_; }
    void registerCallbackHost(const std::string& objectName) override { host_ = objectName; }
    void loadAd() override { slot_->load(); }
    bool show() override { return slot_->show(); }
    void dispose() override { slot_->destroy(); }
    const SandboxAdSlot& slot() const { return *slot_; }
    const std::string& callbackHost() const { return host_; }

private:
    std::shared_ptr<SandboxAdSlot> slot_;
    Events events_;
    std::string host_;
};

}  // namespace talon
