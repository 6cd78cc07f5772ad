/*
 * Turns sandbox slot events into rewarded video callbacks, including completion, for as long as a
 * callback host is set.
 */
#include "platform/services/ads/SandboxAudienceRewardedVideo.h"

#include "platform/services/ads/SandboxHandlers.h"

namespace talon {

SandboxAudienceRewardedVideo::SandboxAudienceRewardedVideo(std::shared_ptr<SandboxAdSlot> slot) : slot_(std::move(slot)) {
    slot_->events.loaded = [this] {
        if (!host_.empty()) callHandler(events_.didLoad);
    };
    slot_->events.failed = [this](const std::string& error) {
        if (!host_.empty()) callHandler(events_.didFailWithError, error);
    };
    slot_->events.opened = [this] {
        if (!host_.empty()) callHandler(events_.willLogImpression);
    };
    slot_->events.rewarded = [this] {
        // Completion obeys the same host test, so without a registered host the game is never told
        // that the video was watched to the end.
        if (!host_.empty()) callHandler(events_.rewardedVideoAdComplete);
    };
    slot_->events.closed = [this](bool) {
        if (!host_.empty()) callHandler(events_.didClose);
    };
}

SandboxAudienceRewardedVideo::~SandboxAudienceRewardedVideo() { slot_->events = {}; }

}  // namespace talon
