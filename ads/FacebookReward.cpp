/*
 * Runs rewarded videos as a chain: `initialize` creates, binds and loads one, and its impression
 * event starts the next. The load event opens `ShowReward` and sets the shared availability text
 * that the controller's `LoadRewarded` reads. Completion goes back to the controller, which raises
 * the event that delivers the reward.
 */
#include "ads/FacebookReward.h"

#include "ads/AdTestIds.h"
#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AudienceNetwork.h"

namespace talon {

FacebookReward::~FacebookReward() = default;

void FacebookReward::initialize(const std::string& id) {
    Unit_id = AdsSequence::testAds() ? std::string(AdTestIds::facebookRewarded) : id;
    rewardedVideoAd = AudienceNetwork::current().createRewardedVideo(Unit_id);
    rewardedVideoAd->registerCallbackHost(AdsSequence::controllerObjectName());
    // Each new video needs its own handlers, bound before `loadAd` so that an early result is not
    // missed.
    auto& events = rewardedVideoAd->events();
    events.didLoad = life_.bind([this] { HandleRewardedVideoAdDidLoad(); });
    events.didFailWithError = life_.bind([this](const std::string& error) { HandleRewardedVideoAdDidFailWithError(error); });
    events.willLogImpression = life_.bind([this] { HandleRewardedVideoAdWillLogImpression(); });
    events.didClick = life_.bind([this] { HandleRewardedVideoAdDidClick(); });
    events.didClose = life_.bind([this] { HandlerewardedVideoAdDidClose(); });
    events.rewardedVideoAdComplete = life_.bind([this] { HandlerewardedVideoAdComplete(); });
    rewardedVideoAd->loadAd();
}

void FacebookReward::Loadreward() {
    if (!isLoaded) initialize(Unit_id);
    adAvailable::FbRewardLoaded = "called";
}

bool FacebookReward::ShowReward() {
    if (!isLoaded) {
        initialize(Unit_id);
        return false;
    }
    Log::info("2");
    return rewardedVideoAd->show();
}

void FacebookReward::HandleRewardedVideoAdDidLoad() {
    isLoaded = true;
    adAvailable::FbRewardLoaded = "Loaded";
}

void FacebookReward::HandleRewardedVideoAdDidFailWithError(const std::string&) {}

// From here `rewardedVideoAd` is the next video, not the one on screen.
void FacebookReward::HandleRewardedVideoAdWillLogImpression() { initialize(Unit_id); }

void FacebookReward::HandleRewardedVideoAdDidClick() {}

void FacebookReward::HandlerewardedVideoAdDidClose() {}

// The reward depends on this event alone; closing a video raises nothing, so one closed before
// completion gives no reward. Without a live controller the completion is dropped.
void FacebookReward::HandlerewardedVideoAdComplete() {
    if (AdsSequence* controller = AdsSequence::instance.get()) controller->onRewardedVideoAdCompleted();
}

}  // namespace talon
