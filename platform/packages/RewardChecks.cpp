/*
 * Reports daily and timed rewards whose set-up cannot work as listed. Register hands checkRewards
 * to ContentChecks; it walks both reward types in the context's scene and passes each reward to
 * the shared helpers.
 */
#include "platform/packages/RewardChecks.h"

#include "platform/core/ContentCheck.h"
#include "platform/core/Scene.h"
#include "platform/packages/DailyReward.h"
#include "platform/packages/RewardHooks.h"
#include "platform/packages/TimedReward.h"

#include <string>
#include <vector>

namespace talon {
namespace {

// Gives "1 entry" for 1 and the plural for other numbers, such as "0 rewards".
std::string count(std::size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

void checkCommon(ContentCheckContext& ctx, const Component& reward, std::size_t rewards) {
    // Does not return after reporting, so a reward that also lacks hooks gets both reports in one
    // run.
    if (rewards == 0) ctx.report(reward, "rewards", "lists no rewards; nothing can be claimed");
    if (!reward.object().getComponentInParent<RewardHooks>())
        ctx.report(reward, "", "has no reward hooks (the game's credits) on its object or an ancestor; every claim would be refused");
}

// Uses only the list's length, so the element type does not matter. Shorter lists pass: for 7
// rewards, 5 labels are accepted and 8 are reported.
template <class T>
void checkPerReward(ContentCheckContext& ctx, const Component& reward, const char* field, const std::vector<T>& list, std::size_t rewards) {
    if (list.size() > rewards)
        ctx.report(reward, field,
                   "has " + count(list.size(), "entry", "entries") + " for " + count(rewards, "reward", "rewards") +
                       "; the extra ones never show");
}

void checkRewards(ContentCheckContext& ctx) {
    for (DailyReward* daily : componentsOf<DailyReward>(ctx.scene())) {
        checkCommon(ctx, *daily, daily->rewards.size());
        checkPerReward(ctx, *daily, "dayLabels", daily->dayLabels, daily->rewards.size());
        checkPerReward(ctx, *daily, "claimedMarks", daily->claimedMarks, daily->rewards.size());
    }
    for (TimedReward* timed : componentsOf<TimedReward>(ctx.scene())) {
        checkCommon(ctx, *timed, timed->rewards.size());
        // An interval of 1 passes; 0 and negative values are reported.
        if (timed->intervalMinutes < 1)
            ctx.report(*timed, "intervalMinutes", "expected at least 1 minute, got " + std::to_string(timed->intervalMinutes));
    }
}

}  // namespace

void RewardChecks::Register() { ContentChecks::add("rewards", checkRewards); }

}  // namespace talon
