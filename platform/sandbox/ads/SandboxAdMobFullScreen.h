#pragma once

#include "platform/services/ads/AdMobFullScreenAd.h"
#include "platform/sandbox/ads/SandboxAdSlot.h"
#include "platform/sandbox/ads/SandboxHandlers.h"

#include <memory>
#include <string>

namespace talon {

/// A sandbox AdMob full-screen ad of the port `Port` (an interstitial or a rewarded ad), played by
/// its slot. The reward event is passed on when the port has one.
template <class Port>
class SandboxAdMobFullScreen : public Port {
public:
    using Events = typename Port::Events;

    explicit SandboxAdMobFullScreen(std::shared_ptr<SandboxAdSlot> slot) : slot_(std::move(slot)) {
        slot_->events.loaded = [this] { callHandler(events_.loaded); };
        slot_->events.failed = [this](const std::string& message) { callHandler(events_.failedToLoad, message); };
        slot_->events.opened = [this] { callHandler(events_.opening); };
        if constexpr (requires(Events& e) { e.userEarnedReward; })
            slot_->events.rewarded = [this] { callHandler(events_.userEarnedReward); };
        slot_->events.closed = [this](bool) { callHandler(events_.closed); };
    }
    ~SandboxAdMobFullScreen() override { slot_->events = {}; }

    Events& events() override { return events_; }
    void loadAd(const AdRequest& request) override {
        lastRequest_ = request;
        slot_->load();
    }
    bool isLoaded() const override { return slot_->isLoaded(); }
    void show() override { slot_->show(); }
    void destroy() override { slot_->destroy(); }
    const SandboxAdSlot& slot() const { return *slot_; }
    /// The last request, with its keywords.
    const AdRequest& lastRequest() const { return lastRequest_; }

private:
    std::shared_ptr<SandboxAdSlot> slot_;
    Events events_;
    AdRequest lastRequest_;
};

}  // namespace talon
