#pragma once

#include "platform/services/ads/AdMobInterstitialAd.h"
#include "platform/services/ads/SandboxAdSlot.h"

#include <memory>

namespace talon {

/// A sandbox AdMob interstitial ("admob", "interstitial").
class SandboxAdMobInterstitial : public AdMobInterstitialAd {
public:
    explicit SandboxAdMobInterstitial(std::shared_ptr<SandboxAdSlot> slot);
    ~SandboxAdMobInterstitial() override;
    Events& events() override { return events_; }
    void loadAd(const AdRequest& request) override;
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
