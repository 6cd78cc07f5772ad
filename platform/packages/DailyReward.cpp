/*
 * Grants at most one reward per local day and keeps a streak that walks through the rewards list.
 * The last claimed day and the streak live in Prefs, and the queries work from these and the wall
 * clock on every call. claim() picks the reward from the old values, stores the new ones, then
 * calls the game's hook and refreshes the labels. The refresh also runs on activation and every
 * frame, so a new day shows without an event.
 */
#include "platform/packages/DailyReward.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/CountdownText.h"
#include "platform/packages/RewardHooks.h"
#include "platform/services/WallClock.h"
#include "platform/storage/Prefs.h"

#include <algorithm>

namespace talon {
namespace {

std::int64_t today() { return WallClock::current().now().localDay(); }

bool claimedBefore() { return Prefs::hasKey(DailyReward::dayKey); }

std::int64_t lastClaimDay() { return Prefs::getInt(DailyReward::dayKey); }

}  // namespace

// The stored value stands until the next claim, even after a missed day; nextStreak() is what
// notices the gap.
int DailyReward::streak() const { return claimedBefore() ? std::max(0, Prefs::getInt(streakKey)) : 0; }

// Strictly later, so moving the clock back does not reopen a claim.
bool DailyReward::claimable() const { return !claimedBefore() || today() > lastClaimDay(); }

// After a claim on day 100 with a streak of 4, day 101 gives 5 and day 102 gives 1. Day 100 itself
// also gives 1, so the result describes the next claim only while one is open.
int DailyReward::nextStreak() const { return claimedBefore() && today() == lastClaimDay() + 1 ? streak() + 1 : 1; }

int DailyReward::nextIndex() const {
    if (rewards.empty()) return 0;
    // With 7 rewards, a streak of 7 gives index 6 and a streak of 8 wraps to 0.
    return (nextStreak() - 1) % static_cast<int>(rewards.size());
}

std::int64_t DailyReward::secondsToNext() const {
    if (claimable()) return 0;
    const WallTime now = WallClock::current().now();
    // Counts to the day after the last claim, so a clock set back can make the wait longer than
    // one day.
    return now.localDayStart(lastClaimDay() + 1) - now.utcSeconds;
}

bool DailyReward::claim() {
    if (!claimable()) {
        Log::info("DailyReward \"" + object().path() +
                  "\": " + (today() < lastClaimDay() ? "the clock is behind the last claim's day" : "today's reward is claimed already"));
        return false;
    }
    if (rewards.empty()) {
        Log::error("DailyReward \"" + object().path() + "\": expected at least one reward in rewards; nothing claimed");
        return false;
    }
    // Looked up before anything is stored, so a missing receiver does not use up the day's claim.
    RewardHooks* game = object().getComponentInParent<RewardHooks>();
    if (!game) {
        Log::error("DailyReward \"" + object().path() +
                   "\": no reward hooks on the object or its ancestors to credit the claim; nothing claimed");
        return false;
    }
    // Both must be computed before the writes below: once dayKey holds today, nextStreak() falls
    // back to 1 and the index to 0.
    const int made = nextStreak();
    const int index = nextIndex();
    // Copied: a hook may change the list.
    const RewardItem reward = rewards[static_cast<std::size_t>(index)];
    // Stored before the hook runs, so a hook that calls claim() again finds today already claimed.
    Prefs::setInt(dayKey, static_cast<int>(today()));
    Prefs::setInt(streakKey, made);
    game->dailyRewardClaimed(reward, index);
    Trace::narrate("Daily reward, day " + std::to_string(made) + " in a row: " + reward.text());
    refreshLabels();
    return true;
}

void DailyReward::refreshLabels() {
    for (std::size_t i = 0; i < dayLabels.size() && i < rewards.size(); ++i)
        if (Text* label = dayLabels[i].get()) label->text = rewards[i].text();
    const bool open = claimable();
    // Days of the round done: before the next claim's reward while one is open, else up to the
    // last claim's.
    int done = 0;
    // With 7 rewards and day 7 just claimed, (7 - 1) % 7 + 1 marks all 7, where a plain 7 % 7
    // would mark none. The next day nextIndex() is 0 and the marks clear. The max counts an
    // existing claim as at least one day.
    if (!rewards.empty()) done = open ? nextIndex() : (std::max(1, streak()) - 1) % static_cast<int>(rewards.size()) + 1;
    for (std::size_t i = 0; i < claimedMarks.size(); ++i)
        if (SceneObject* mark = claimedMarks[i].get()) mark->setActive(static_cast<int>(i) < done);
    if (Button* button = claimButton.get()) button->interactable = open;
    if (Text* label = statusLabel.get()) {
        const std::string text = open ? readyText : waitText + countdownText(secondsToNext());
        // This runs every frame, so the label is written only when its text differs.
        if (label->text != text) label->text = text;
    }
}

void DailyReward::OnActivated() { refreshLabels(); }

void DailyReward::OnFrame() { refreshLabels(); }

void DailyReward::Register() {
    TypeRegistry::instance()
        .add<DailyReward>("DailyReward")
        .field("rewards", &DailyReward::rewards)
        .field("dayLabels", &DailyReward::dayLabels)
        .field("claimedMarks", &DailyReward::claimedMarks)
        .field("claimButton", &DailyReward::claimButton)
        .field("statusLabel", &DailyReward::statusLabel)
        .field("readyText", &DailyReward::readyText)
        .field("waitText", &DailyReward::waitText)
        .handler("Claim", &DailyReward::claimHandler);
}

}  // namespace talon
