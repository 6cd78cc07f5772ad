/*
 * Turns claimed rewards into stored value: coins go through Currency, special attacks are added to
 * the "Attack" preference. Daily rewards are sorted by unit text, timed rewards by index. The
 * check registered with the type walks a scene and reports timed reward lists that run past the
 * credited indexes, since claiming such an entry only logs an error.
 */
#include "frontend/RewardCredits.h"

#include "platform/core/ContentCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/RewardItem.h"
#include "platform/packages/TimedReward.h"
#include "platform/storage/Prefs.h"

#include <functional>

namespace talon {
namespace {

void addCoins(int amount) { Currency::increaseFunds("coins", amount); }

void addAttacks(int amount) { Prefs::setInt("Attack", Prefs::getInt("Attack") + amount); }

void checkTimedRewards(ContentCheckContext& ctx) {
    // A std::function, because the lambda has to call itself by name to reach the children.
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        for (TimedReward* timed : object.getComponents<TimedReward>()) {
            const auto listed = static_cast<int>(timed->rewards.size());
            // Only timed rewards with a RewardCredits on their object or above it count; a list of
            // 2 passes, a list of 3 is reported.
            if (timed->object().getComponentInParent<RewardCredits>() && listed > RewardCredits::creditedTimedRewards)
                ctx.report(
                    *timed, "rewards",
                    "lists " + std::to_string(listed) + " rewards; the game credits timed rewards 0 (coins) and 1 (special attacks) only");
        }
        for (const auto& child : object.children()) visit(*child);
    };
    for (const auto& root : ctx.scene().roots()) visit(*root);
}

}  // namespace

// The search is case-sensitive: "Coins" pays coins, while "coins" would pay attacks.
void RewardCredits::dailyRewardClaimed(const RewardItem& reward, int) {
    if (reward.unit.find("Coin") != std::string::npos)
        addCoins(reward.amount);
    else
        addAttacks(reward.amount);
}

void RewardCredits::timedRewardClaimed(const RewardItem& reward, int index) {
    switch (index) {
        case 0: addCoins(reward.amount); break;
        case 1: addAttacks(reward.amount); break;
        default:
            Log::error("RewardCredits \"" + object().path() + "\": timed reward " + std::to_string(index) +
                       " has no credit; the game credits timed rewards 0 (coins) and 1 (special attacks) only");
    }
}

void RewardCredits::Register() {
    TypeRegistry::instance().add<RewardCredits>("RewardCredits");
    ContentChecks::add("reward credits", checkTimedRewards);
}

}  // namespace talon
