#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/RewardItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talon {

/// The timed reward button: one claim every `intervalMinutes` of wall-clock time, the first at
/// once. Claims walk through `rewards` in order and start again at the first after the last. A
/// clock set back before the last claim grants nothing until the interval has passed from it.
///
/// Reads the wall clock; keeps the last claim's instant (UTC seconds, as text) under
/// "rewards.timed.claimedAt" and the next reward's index under "rewards.timed.next" in the
/// preferences; tells the game's reward hooks of each claim.
class TimedReward : public Behaviour {
public:
    /// The rewards, claimed in turn; at least one.
    std::vector<RewardItem> rewards;
    /// Minutes of wall-clock time from one claim to the next, at least 1.
    int intervalMinutes = 60;
    /// The claim control (optional): interactable exactly while a claim is open.
    Ref<Button> claimButton;
    /// Shows `readyText` while a claim is open, else the countdown to the next one (optional).
    Ref<Text> countdownLabel;
    /// Shows the next reward's amount and unit (optional).
    Ref<Text> rewardLabel;
    std::string readyText = "Ready!";

    /// Claims the next reward and has the game credit it. Refused (nothing stored, nothing
    /// credited) before the interval has passed, when the list is empty, or when no reward hooks
    /// are found. Returns whether the claim went through.
    bool claim();
    /// Whether a claim is open now.
    bool claimable() const;
    /// Index in `rewards` of the reward the next claim gives.
    int nextIndex() const;
    /// Seconds of wall-clock time until the next claim opens; 0 while one is open.
    std::int64_t secondsToNext() const;
    /// Rewrites the labels and the claim control from the stored state and the clock.
    void refreshLabels();

    void OnActivated() override;
    void OnFrame() override;

    static constexpr const char* claimedAtKey = "rewards.timed.claimedAt";
    static constexpr const char* nextKey = "rewards.timed.next";
    static void Register();

private:
    void claimHandler() { claim(); }
    /// The last claim's instant; false when there was none or the stored text is damaged.
    bool lastClaim(std::int64_t& utcSeconds) const;
    std::int64_t intervalSeconds() const;
};

}  // namespace talon
