#pragma once

#include "platform/services/ads/AudienceRewardedVideoAd.h"
#include "platform/services/ads/SandboxAdSlot.h"

#include <memory>
#include <string>

namespace talon {

/// A sandbox Audience Network rewarded video ("facebook", "rewarded"). Its callbacks reach the
/// game only once a callback host is registered.
class SandboxAudienceRewardedVideo : public AudienceRewardedVideoAd {
public:
    explicit SandboxAudienceRewardedVideo(std::shared_ptr<SandboxAdSlot> slot);
    ~SandboxAudienceRewardedVideo() override;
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
