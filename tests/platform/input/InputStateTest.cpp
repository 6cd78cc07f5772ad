/*
 * Checks how scripted keys, buttons, axes and touches read from frame to frame. Input calls take
 * effect at once, and beginFrame() moves the state on: it clears the down and up edges, completes
 * taps and ages touches, while held keys and axis values stay. A touch also drives mouse button 0
 * and the pointer position.
 */
#include "platform/input/InputState.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace talon {
namespace {

/// What one key reads as during a frame.
struct KeyReading {
    bool held;
    bool down;
    bool up;
    // Lets a test compare the three flags in one EXPECT_EQ.
    bool operator==(const KeyReading&) const = default;
};

// GoogleTest picks this up to print a failed comparison as named flags instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyReading& r) {
    return out << "{held " << r.held << ", down " << r.down << ", up " << r.up << "}";
}

KeyReading read(const InputState& input, const char* name) { return {input.getKey(name), input.getKeyDown(name), input.getKeyUp(name)}; }

constexpr KeyReading kIdle{false, false, false};
// In the frame of the press a key reads as held and down together.
constexpr KeyReading kWentDown{true, true, false};
constexpr KeyReading kHeld{true, false, false};
// On release the key is no longer held, and the up edge lasts for that one frame.
constexpr KeyReading kWentUp{false, false, true};

class InputStateTest : public ::testing::Test {
protected:
    /// Starts the next frame, as the runtime does before applying the frame's steps.
    void nextFrame() { input.beginFrame(); }
    InputState input;
};

TEST_F(InputStateTest, KeyGoesDownIsHeldAndGoesUpOverFrames) {
    EXPECT_EQ(read(input, "E"), kIdle) << "a name never pressed reads as up";
    input.press("E");
    EXPECT_EQ(read(input, "E"), kWentDown) << "visible in the same frame";
    nextFrame();
    EXPECT_EQ(read(input, "E"), kHeld);
    input.press("E");
    EXPECT_EQ(read(input, "E"), kHeld) << "pressing a held key does not make it go down again";
    nextFrame();
    input.release("E");
    EXPECT_EQ(read(input, "E"), kWentUp);
    nextFrame();
    EXPECT_EQ(read(input, "E"), kIdle);
    input.release("E");
    EXPECT_EQ(read(input, "E"), kIdle) << "releasing a key that is up changes nothing";
}

TEST_F(InputStateTest, TapIsDownForExactlyOneFrame) {
    // The matching release happens by itself at the next beginFrame(), so no release() call is
    // needed.
    input.tap("Space");
    EXPECT_EQ(read(input, "Space"), kWentDown);
    nextFrame();
    EXPECT_EQ(read(input, "Space"), kWentUp);
    nextFrame();
    EXPECT_EQ(read(input, "Space"), kIdle);
}

TEST_F(InputStateTest, PressAfterTapInTheSameFrameKeepsTheKeyHeld) {
    input.tap("P");
    // Cancels the release that the tap has pending, so the next frame finds the key held.
    input.press("P");
    nextFrame();
    EXPECT_EQ(read(input, "P"), kHeld);
}

TEST_F(InputStateTest, PressAndReleaseInOneFrameReadAsDownAndUp) {
    input.press("Escape");
    input.release("Escape");
    // Both edges survive within the frame, though the key is no longer held, so a quick press is
    // not lost.
    EXPECT_EQ(read(input, "Escape"), (KeyReading{false, true, true}));
    nextFrame();
    EXPECT_EQ(read(input, "Escape"), kIdle);
}

TEST_F(InputStateTest, ButtonsAndKeysShareOneCaseSensitiveNamespace) {
    input.press("Fire1");
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getKeyDown("Fire1"));
    // Differs only in case from the pressed name, and so counts as another key.
    EXPECT_FALSE(input.getButton("fire1"));
    EXPECT_FALSE(input.getButton("Jump"));
    nextFrame();
    input.release("Fire1");
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_FALSE(input.getButton("Fire1"));
}

TEST_F(InputStateTest, AxisHoldsItsClampedValueUntilChanged) {
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
    input.setAxis("Vertical", 0.5f);
    // Two frame starts show that an axis, unlike a key edge, is not reset by beginFrame().
    nextFrame();
    nextFrame();
    EXPECT_EQ(input.getAxis("Vertical"), 0.5f);
    EXPECT_EQ(input.getAxisRaw("Vertical"), 0.5f);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);

    // Values are limited to the range from -1 to 1, so 3 reads as 1 and -2 as -1.
    input.setAxis("Vertical", 3.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 1.0f);
    input.setAxis("Horizontal", -2.0f);
    EXPECT_EQ(input.getAxis("Horizontal"), -1.0f);
    input.setAxis("Vertical", 0.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
}

TEST_F(InputStateTest, NaNAxisValueIsRefusedAndTheAxisKeepsItsValue) {
    std::vector<std::string> errors;
    // Collects only errors, so messages of other levels cannot upset the count below.
    ScopedLogSink sink([&errors](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    input.setAxis("Mouse X", 0.25f);
    // NaN compares false with both limits, so clamping by comparison would let it through; it
    // needs a check of its own.
    input.setAxis("Mouse X", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(input.getAxis("Mouse X"), 0.25f);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the axis in quotes, so that a script's mistake can be traced.
    EXPECT_NE(errors[0].find("\"Mouse X\""), std::string::npos) << errors[0];
}

TEST_F(InputStateTest, TouchBeginsEndsNextFrameAndIsGoneTheFrameAfter) {
    EXPECT_EQ(input.touchCount(), 0u);
    input.beginTouch({960.0f, 540.0f});
    ASSERT_EQ(input.touchCount(), 1u);
    Touch touch = input.getTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.position, glm::vec2(960.0f, 540.0f));
    EXPECT_EQ(touch.phase, TouchPhase::Began);

    nextFrame();
    ASSERT_EQ(input.touchCount(), 1u);
    // An ended touch stays listed for one frame at its last position, which lets game code see the
    // end.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(0).position, glm::vec2(960.0f, 540.0f));

    nextFrame();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST_F(InputStateTest, FingerIdsAreTheLowestNotHeldByALiveTouch) {
    input.beginTouch({10.0f, 10.0f});
    input.beginTouch({20.0f, 20.0f});
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(1).fingerId, 1);

    nextFrame();  // both end; 0 and 1 are still live
    // The two ended touches still hold 0 and 1, so the new one gets 2.
    input.beginTouch({30.0f, 30.0f});
    ASSERT_EQ(input.touchCount(), 3u);
    EXPECT_EQ(input.getTouch(2).fingerId, 2);
    EXPECT_EQ(input.getTouch(2).phase, TouchPhase::Began);

    nextFrame();  // 0 and 1 are gone, 2 ends
    input.beginTouch({40.0f, 40.0f});
    ASSERT_EQ(input.touchCount(), 2u);
    // The index is a place in the list, not a finger id: the older touch comes first with id 2,
    // and the new one follows with the freed id 0.
    EXPECT_EQ(input.getTouch(0).fingerId, 2);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(1).fingerId, 0);
}

TEST_F(InputStateTest, TouchOutOfRangeReadsAsCanceled) {
    // Swallows log output for the duration of the test.
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    // With no touches at all, index 0 is already out of range and yields a placeholder with finger
    // id -1.
    Touch touch = input.getTouch(0);
    EXPECT_EQ(touch.fingerId, -1);
    EXPECT_EQ(touch.phase, TouchPhase::Canceled);
}

TEST_F(InputStateTest, MouseButtonZeroMirrorsTheTouch) {
    input.beginTouch({100.0f, 200.0f});
    EXPECT_EQ(input.mousePosition(), glm::vec2(100.0f, 200.0f));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(1));

    nextFrame();
    // The touch is still listed as ended, but the button already reads as released.
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButtonUp(0));

    nextFrame();
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(100.0f, 200.0f)) << "the pointer stays put";
}

TEST_F(InputStateTest, TouchInTheFrameAfterAnotherPutsTheMouseDownAgain) {
    input.beginTouch({1.0f, 1.0f});
    nextFrame();
    // The first touch ends in the same frame as this one begins, so button 0 reports both edges at
    // once and remains held, and the pointer follows the newer touch.
    input.beginTouch({2.0f, 2.0f});
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(2.0f, 2.0f));
    nextFrame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(0));
}

}  // namespace
}  // namespace talon
