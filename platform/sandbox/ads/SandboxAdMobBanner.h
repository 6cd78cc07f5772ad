#pragma once

#include "platform/services/ads/AdMobBannerView.h"
#include "platform/sandbox/ads/SandboxAdSlot.h"

#include <memory>

namespace talon {

/// A sandbox AdMob banner ("admob", "banner"): on the screen from its load until hidden or
/// destroyed; it never covers the game.
class SandboxAdMobBanner : public AdMobBannerView {
public:
    SandboxAdMobBanner(std::shared_ptr<SandboxAdSlot> slot, AdMobAdSize size, AdMobBannerPosition position);
    void loadAd(const AdRequest& request) override;
    void hide() override { slot_->hide(); }
    void destroy() override { slot_->destroy(); }
    const SandboxAdSlot& slot() const { return *slot_; }
    AdMobAdSize size() const { return size_; }
    AdMobBannerPosition position() const { return position_; }
    const AdRequest& lastRequest() const { return lastRequest_; }

private:
    std::shared_ptr<SandboxAdSlot> slot_;
    AdMobAdSize size_;
    AdMobBannerPosition position_;
    AdRequest lastRequest_;
};

}  // namespace talon
