#pragma once

#include "platform/services/ads/AdMobRewardedAd.h"
#include "platform/services/ads/SandboxAdSlot.h"

#include <memory>

namespace talon {

/// A sandbox AdMob rewarded ad ("admob", "rewarded").
class SandboxAdMobRewarded : public AdMobRewardedAd {
public:
    explicit SandboxAdMobRewarded(std::shared_ptr<SandboxAdSlot> slot);
    ~SandboxAdMobRewarded() override;
    Events& events() override { return events_; }
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return slot_->isLoaded(); }
    void show() override { slot_->show(); }
    void destroy() override { slot_->destroy(); }
    const SandboxAdSlot& slot() const { return *slot_; }
    const AdRequest& lastRequest() const { return lastRequest_; }

private:
    std::shared_ptr<SandboxAdSlot> slot_;
    Events events_;
    AdRequest lastRequest_;
};

}  // namespace talon
