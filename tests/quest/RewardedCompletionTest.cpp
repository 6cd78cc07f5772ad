// The rewarded-completion event the level listens to: order, removal and concurrent changes.
#include "ads/RewardedCompletion.h"
#include "platform/core/RunReset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace talon::test {

// Checks the static list of listeners behind RewardedCompletion: subscribing returns an id,
// raising calls the current listeners, and the id removes one again. The list outlives a test, so
// it is reset before and after each; a leftover listener would later be called with references to
// dead locals.
class RewardedCompletionTest : public ::testing::Test {
protected:
    void SetUp() override { RunReset::runAll(); }
    void TearDown() override { RunReset::runAll(); }
};

TEST_F(RewardedCompletionTest, CallsEveryListenerOnceInSubscriptionOrderAndForgetsRemovedOnes) {
    std::vector<int> calls;
    auto a = RewardedCompletion::subscribe([&] { calls.push_back(1); });
    RewardedCompletion::subscribe([&] { calls.push_back(2); });
    RewardedCompletion::raise();
    RewardedCompletion::unsubscribe(a);
    RewardedCompletion::unsubscribe(a);
    RewardedCompletion::raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

// The second listener's id does not exist yet when the first is made, so `id` is captured by
// reference and filled in afterwards.
TEST_F(RewardedCompletionTest, AListenerRemovedDuringARaiseStillHearsThatRaiseOnly) {
    int second = 0;
    RewardedCompletion::SubscriptionId id = 0;
    RewardedCompletion::subscribe([&] { RewardedCompletion::unsubscribe(id); });
    id = RewardedCompletion::subscribe([&] { ++second; });
    RewardedCompletion::raise();
    RewardedCompletion::raise();
    EXPECT_EQ(second, 1);
}

TEST_F(RewardedCompletionTest, ConcurrentSubscribersAreNeverLost) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::atomic<int> heard{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                auto id = RewardedCompletion::subscribe([&] { heard.fetch_add(1); });
                // Even rounds remove their listener, so each thread leaves 100 of its 200 and all
                // eight leave 800.
                if (i % 2 == 0) RewardedCompletion::unsubscribe(id);
                RewardedCompletion::raise();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(RewardedCompletion::listenerCount(), static_cast<std::size_t>(kThreads * kEach / 2));
    // How many listeners the raises inside the threads reached depends on timing, so counting
    // restarts once all have joined.
    heard = 0;
    RewardedCompletion::raise();
    EXPECT_EQ(heard.load(), kThreads * kEach / 2);
}

}  // namespace talon::test
