#pragma once

namespace talon {

struct RewardItem;

/// What a game adds to the daily and timed rewards: a component implementing this interface, on
/// the reward's object or one of its ancestors, credits every claim. Without one, claims are
/// refused, so that no claim is spent on nothing.
class RewardHooks {
public:
    virtual ~RewardHooks() = default;
    /// The daily reward at `index` of its list was claimed.
    virtual void dailyRewardClaimed(const RewardItem& reward, int index) = 0;
    /// The timed reward at `index` of its list was claimed.
    virtual void timedRewardClaimed(const RewardItem& reward, int index) = 0;
};

}  // namespace talon
