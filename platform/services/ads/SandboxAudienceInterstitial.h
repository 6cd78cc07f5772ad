#pragma once

#include "platform/services/ads/AudienceInterstitialAd.h"
#include "platform/services/ads/SandboxAdSlot.h"

#include <memory>
#include <string>

namespace talon {

/// A sandbox Audience Network interstitial ("facebook", "interstitial"). Its callbacks reach the
/// game only once a callback host is registered.
class SandboxAudienceInterstitial : public AudienceInterstitialAd {
public:
    explicit SandboxAudienceInterstitial(std::shared_ptr<SandboxAdSlot> slot);
    ~SandboxAudienceInterstitial() override;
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
