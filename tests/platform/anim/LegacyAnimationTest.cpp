/*
 * Checks a player of single clips: a test calls play by name, advances time with update, then
 * reads the current clip and its time in seconds. At most one clip plays at a time, and an empty
 * name means none. Each test starts with a looping clip of 2 s and one of 0.5 s that stops at its
 * end.
 */
#include "platform/anim/LegacyAnimation.h"

#include "platform/anim/AnimError.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talon {
namespace {

class LegacyAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        animation.addClip("Kang|IdleB", 2.0f, true);
        animation.addClip("Bite", 0.5f, false);
    }
    LegacyAnimation animation;
};

TEST_F(LegacyAnimationTest, NothingPlaysUntilAsked) {
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.currentClip(), "");
    animation.update(1.0f);
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(LegacyAnimationTest, UnknownClipIsRefusedWithALogLineAndChangesNothing) {
    animation.play("Bite");
    std::vector<std::string> errors;
    // Declared after errors, so it is destroyed first and never writes to a dead vector.
    ScopedLogSink sink([&errors](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // This is a prefix of an added name, so the lookup has to match the whole name.
    EXPECT_FALSE(animation.play("Kang|Idle"));
    EXPECT_TRUE(animation.isPlaying("Bite"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Animation: play: no clip \"Kang|Idle\"");
}

TEST_F(LegacyAnimationTest, NonLoopingClipStopsAtItsEnd) {
    ASSERT_TRUE(animation.play("Bite"));
    animation.update(0.4f);
    EXPECT_TRUE(animation.isPlaying("Bite"));
    EXPECT_FALSE(animation.isPlaying("Kang|IdleB"));
    animation.update(0.1f);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.currentClip(), "");
}

TEST_F(LegacyAnimationTest, LoopingClipWrapsUntilStopped) {
    ASSERT_TRUE(animation.play("Kang|IdleB"));
    // 4.5 s is two full loops of 2 s plus 0.5 s; time() wraps, where the state machine's
    // normalizedTime() keeps counting.
    animation.update(4.5f);
    EXPECT_TRUE(animation.isPlaying("Kang|IdleB"));
    EXPECT_FLOAT_EQ(animation.time(), 0.5f);
    animation.stop();
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.time(), 0.0f);
}

TEST_F(LegacyAnimationTest, PlayReplacesTheClipAndStartsFromTheBeginning) {
    animation.play("Kang|IdleB");
    animation.update(1.0f);
    animation.play("Bite");
    EXPECT_EQ(animation.currentClip(), "Bite");
    EXPECT_EQ(animation.time(), 0.0f);
    animation.update(0.25f);
    // Playing the running clip again restarts it, unlike AnimatorStateMachine::play without a
    // time.
    animation.play("Bite");
    EXPECT_EQ(animation.time(), 0.0f);
}

TEST_F(LegacyAnimationTest, BadClipsAreRefused) {
    EXPECT_THROW(animation.addClip("Zero", 0.0f, false), AnimError);
    EXPECT_THROW(animation.addClip("Bite", 1.0f, true), AnimError);
    EXPECT_FALSE(animation.hasClip("Zero"));
    animation.play("Bite");
    // Had the second Bite replaced the first, it would loop and still be playing here.
    animation.update(0.5f);
    EXPECT_FALSE(animation.isPlaying()) << "the first Bite, 0.5 s long, was kept";
}

}  // namespace
}  // namespace talon
