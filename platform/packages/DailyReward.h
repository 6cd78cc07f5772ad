#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/RewardItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talon {

class RewardHooks;

/// The daily reward panel: one claim per local calendar day of the wall clock. Consecutive days
/// make a streak that walks through `rewards` (after the last one it starts again at the first);
/// a day without a claim breaks it, and the next claim is the first reward again. A clock set
/// back before the last claim's day grants nothing until that day has passed.
///
/// Reads the wall clock; keeps the last claim's day under "rewards.daily.day" and the streak
/// under "rewards.daily.streak" in the preferences; tells the game's reward hooks of each claim.
class DailyReward : public Behaviour {
public:
    /// The rewards of the streak's days, in order; at least one.
    std::vector<RewardItem> rewards;
    /// One per reward (optional): shows that reward's amount and unit.
    std::vector<Ref<Text>> dayLabels;
    /// One per reward (optional): shown while that day of the current round is claimed.
    std::vector<Ref<SceneObject>> claimedMarks;
    /// The claim control (optional): interactable exactly while a claim is open.
    Ref<Button> claimButton;
    /// Shows `readyText` while a claim is open, else `waitText` and the time to the next one.
    Ref<Text> statusLabel;
    std::string readyText = "Your reward is ready";
    std::string waitText = "Next reward in ";

    /// Claims today's reward and has the game credit it. Refused (nothing stored, nothing
    /// credited) when today's is claimed already or the clock is behind the last claim, when the
    /// list is empty, or when no reward hooks are found. Returns whether the claim went through.
    bool claim();
    /// Whether a claim is open now.
    bool claimable() const;
    /// Index in `rewards` of the reward the next claim gives.
    int nextIndex() const;
    /// The days claimed in a row up to the last claim; 0 before the first.
    int streak() const;
    /// Seconds of wall-clock time until the next claim opens; 0 while one is open.
    std::int64_t secondsToNext() const;
    /// Rewrites the labels, marks and the claim control from the stored state and the clock.
    void refreshLabels();

    void OnActivated() override;
    void OnFrame() override;

    static constexpr const char* dayKey = "rewards.daily.day";
    static constexpr const char* streakKey = "rewards.daily.streak";
    static void Register();

private:
    void claimHandler() { claim(); }
    /// The streak the next claim makes: the stored one + 1 on the day after the last claim, else 1.
    int nextStreak() const;
};

}  // namespace talon
