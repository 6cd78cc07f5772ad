#pragma once

#include "platform/core/Behaviour.h"
#include "platform/packages/RewardHooks.h"

namespace talon {

/// What the game pays for the reward package's claims (sits on the menu, above its daily
/// reward panel and timed reward button):
/// - a daily reward whose unit text contains "Coin" adds its amount to "coins" directly;
///   any other daily reward adds it to the special-attack charges stored under "Attack";
/// - timed reward 0 adds its amount to "coins", timed reward 1 to "Attack"; the game has no
///   credit for any further timed reward (`talon check` reports such a list).
/// The quest manager's coin copy is not refreshed, as with every direct credit.
class RewardCredits : public Behaviour, public RewardHooks {
public:
    void dailyRewardClaimed(const RewardItem& reward, int index) override;
    void timedRewardClaimed(const RewardItem& reward, int index) override;

    /// Timed rewards the game credits: index 0 (coins) and 1 (special attacks).
    static constexpr int creditedTimedRewards = 2;
    /// Registers the type and its check (a timed reward list longer than the game credits).
    static void Register();
};

}  // namespace talon
