// Work handed to the background thread comes back at a frame start, in order: at the next frame
// when runs must be repeatable, as soon as ready when a frame must never wait.
#include "platform/core/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace talon {
namespace {

TEST(BackgroundWork, NextFrameHandsEverythingBackInOrderAtTheNextFrameStart) {
    BackgroundWork work(BackgroundWork::Handover::NextFrame);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    auto slow = work.run([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ranOn = std::this_thread::get_id();
    });
    auto failing = work.run([] { throw std::runtime_error("picture does not decode"); });
    EXPECT_FALSE(slow->isDone()) << "never done inside the frame that gave it";
    work.beginFrame();
    EXPECT_TRUE(slow->isDone());
    EXPECT_TRUE(failing->isDone());
    EXPECT_NE(ranOn, mainThread);
    EXPECT_EQ(failing->failure(), "picture does not decode");
    EXPECT_EQ(work.pendingCount(), 0u);
}

// Bounds every wait of this file, so that a broken hand-over fails instead of hanging.
constexpr auto kGiveUp = std::chrono::seconds(60);

TEST(BackgroundWork, WhenReadyNeverHoldsAFrame) {
    BackgroundWork work(BackgroundWork::Handover::WhenReady);
    std::atomic<bool> release{false};
    auto held = work.run([&] {
        const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
        while (!release && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto after = work.run([] {});
    work.beginFrame();
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(after->isDone()) << "later work waits for the earlier, so the order holds";
    release = true;
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (!after->isDone() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        work.beginFrame();
    }
    ASSERT_TRUE(after->isDone()) << "the work never came back";
    EXPECT_TRUE(held->isDone());
}

}  // namespace
}  // namespace talon
