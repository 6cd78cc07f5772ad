/*
 * Gates a repeating reward on the wall clock, with two preferences entries as its progress: the
 * last claim's instant and the next index. The wait is worked out from the stored instant in one
 * place, and the claim, the button and the countdown all use it, so they agree. A claim makes its
 * checks first, then stores both entries, then tells the game. Activation reports bad settings,
 * and each frame brings the labels up to date.
 */
#include "platform/packages/TimedReward.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/CountdownText.h"
#include "platform/packages/RewardHooks.h"
#include "platform/services/WallClock.h"
#include "platform/storage/Prefs.h"

#include <algorithm>
#include <charconv>

namespace talon {

// Clamped to one minute, so 0 or -5 gives 60 seconds. Widened to 64 bits before the
// multiplication, as a large number of minutes times 60 would overflow an int.
std::int64_t TimedReward::intervalSeconds() const { return std::int64_t{std::max(1, intervalMinutes)} * 60; }

bool TimedReward::lastClaim(std::int64_t& utcSeconds) const {
    if (!Prefs::hasKey(claimedAtKey)) return false;
    const std::string stored = Prefs::getString(claimedAtKey);
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), utcSeconds);
    // The whole text must be a number: "1700x" parses as 1700 but stops before the end, so it
    // counts as damaged. utcSeconds then already holds 1700, so callers must go by the return
    // value.
    return error == std::errc() && end == stored.data() + stored.size();
}

std::int64_t TimedReward::secondsToNext() const {
    std::int64_t last = 0;
    if (!lastClaim(last)) return 0;
    // A claim at 1000 with a 60 minute interval leaves 1000 + 3600 - 1600 = 3000 seconds at 1600.
    // At 5000 the sum is -400, raised to 0 because claimable tests for exactly 0.
    return std::max<std::int64_t>(0, last + intervalSeconds() - WallClock::current().now().utcSeconds);
}

bool TimedReward::claimable() const { return secondsToNext() == 0; }

int TimedReward::nextIndex() const {
    if (rewards.empty()) return 0;
    // The modulo brings a stored index back into range after the list has shrunk: 5 with 3 rewards
    // gives 2. Negative entries become 0 first, since % would keep their sign.
    return std::max(0, Prefs::getInt(nextKey)) % static_cast<int>(rewards.size());
}

bool TimedReward::claim() {
    if (!claimable()) {
        Log::info("TimedReward \"" + object().path() + "\": the next reward opens in " + countdownText(secondsToNext()));
        return false;
    }
    if (rewards.empty()) {
        Log::error("TimedReward \"" + object().path() + "\": expected at least one reward in rewards; nothing claimed");
        return false;
    }
    RewardHooks* game = object().getComponentInParent<RewardHooks>();
    if (!game) {
        Log::error("TimedReward \"" + object().path() +
                   "\": no reward hooks on the object or its ancestors to credit the claim; nothing claimed");
        return false;
    }
    const int index = nextIndex();
    // Copied: a hook may change the list.
    const RewardItem reward = rewards[static_cast<std::size_t>(index)];
    // Both entries are written before the hook runs, so a hook that calls claim again finds the
    // new wait already running.
    Prefs::setString(claimedAtKey, std::to_string(WallClock::current().now().utcSeconds));
    Prefs::setInt(nextKey, (index + 1) % static_cast<int>(rewards.size()));
    game->timedRewardClaimed(reward, index);
    Trace::narrate("Timed reward: " + reward.text() + "; the next in " + countdownText(intervalSeconds()));
    refreshLabels();
    return true;
}

void TimedReward::refreshLabels() {
    const std::int64_t wait = secondsToNext();
    if (Button* button = claimButton.get()) button->interactable = wait == 0;
    if (Text* label = countdownLabel.get()) {
        const std::string text = wait == 0 ? readyText : countdownText(wait);
        if (label->text != text) label->text = text;
    }
    if (Text* label = rewardLabel.get(); label && !rewards.empty()) {
        const std::string text = rewards[static_cast<std::size_t>(nextIndex())].text();
        if (label->text != text) label->text = text;
    }
}

void TimedReward::OnActivated() {
    // Only this package writes the entry; a damaged one leaves the reward open rather than locked.
    if (std::int64_t last = 0; Prefs::hasKey(claimedAtKey) && !lastClaim(last))
        Log::error("TimedReward \"" + object().path() + "\": preferences entry \"" + std::string(claimedAtKey) + "\" holds \"" +
                   Prefs::getString(claimedAtKey) + "\", expected UTC seconds; the reward is open");
    // The field keeps its bad value; intervalSeconds clamps it on each read.
    if (intervalMinutes < 1)
        Log::error("TimedReward \"" + object().path() + "\": expected intervalMinutes of at least 1, got " +
                   std::to_string(intervalMinutes) + "; 1 is used");
    refreshLabels();
}

void TimedReward::OnFrame() { refreshLabels(); }

void TimedReward::Register() {
    TypeRegistry::instance()
        .add<TimedReward>("TimedReward")
        .field("rewards", &TimedReward::rewards)
        .field("intervalMinutes", &TimedReward::intervalMinutes)
        .field("claimButton", &TimedReward::claimButton)
        .field("countdownLabel", &TimedReward::countdownLabel)
        .field("rewardLabel", &TimedReward::rewardLabel)
        .field("readyText", &TimedReward::readyText)
        .handler("Claim", &TimedReward::claimHandler);
}

}  // namespace talon
