// The rewarded-completion listener list changed from several threads at once, while it is being
// raised: no subscription is lost or kept by mistake. Built with ThreadSanitizer.
#include "ads/RewardedCompletion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace talon {
namespace {

TEST(RewardedCompletionThreadsTest, ConcurrentChangesLoseNoListener) {
    constexpr int threads = 8;
    constexpr int perThread = 200;
    std::atomic<int> calls{0};
    std::vector<std::vector<RewardedCompletion::SubscriptionId>> kept(threads);
    std::atomic<bool> changing{true};

    std::thread raiser([&] {
        while (changing.load()) RewardedCompletion::raise();
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                auto id = RewardedCompletion::subscribe([&calls] { calls.fetch_add(1, std::memory_order_relaxed); });
                // Every other listener goes again at once; the rest stay.
                if (i % 2 == 0)
                    RewardedCompletion::unsubscribe(id);
                else
                    kept[static_cast<std::size_t>(t)].push_back(id);
            }
        });
    for (auto& w : workers) w.join();
    changing = false;
    raiser.join();

    EXPECT_EQ(RewardedCompletion::listenerCount(), static_cast<std::size_t>(threads * perThread / 2));
    calls = 0;
    RewardedCompletion::raise();
    EXPECT_EQ(calls.load(), threads * perThread / 2);

    std::vector<std::thread> removers;
    for (int t = 0; t < threads; ++t)
        removers.emplace_back([&, t] {
            for (auto id : kept[static_cast<std::size_t>(t)]) RewardedCompletion::unsubscribe(id);
        });
    for (auto& r : removers) r.join();
    EXPECT_EQ(RewardedCompletion::listenerCount(), 0u);
}

}  // namespace
}  // namespace talon
