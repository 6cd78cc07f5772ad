/*
 * Counts frame time down and periodically asks the ads controller to reload rewarded ads.
 */
#include "ads/LoadRewarded.h"

#include "ads/AdsSequence.h"
#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void LoadRewarded::OnBegin() { interval = 10; }

void LoadRewarded::OnFrame() {
    // The frame that uses up the interval only returns; the reload comes on the next one.
    if (interval > 0) {
        interval -= Time::deltaTime();
        return;
    }
    // Restarted before the check, so a missing controller also waits a full interval.
    interval = 5;
    if (AdsSequence* ads = AdsSequence::instance.get(); ads && AdsSequence::Internet_Available) ads->LoadRewarded();
}

void LoadRewarded::ConvertTimer() { interval -= Time::deltaTime(); }

void LoadRewarded::Register() {
    TypeRegistry::instance()
        .add<LoadRewarded>("LoadRewarded")
        .state("interval", &LoadRewarded::interval)
        .handler("ConvertTimer", &LoadRewarded::ConvertTimer);
}

}  // namespace talon
