/*
 * Drives an AnimatorStateMachine step by step: set parameters or call play, call update with a
 * time in seconds, then read the state, its normalized time or the root motion. load() turns JSON
 * text into the shared controller that a machine runs on. The fixture and the condition cases run
 * on the kBird controller, while tests that need another layout bring their own small one. Error
 * lines are captured by an ErrorLog, which has to exist before the call being checked.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include "platform/anim/AnimError.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace talon {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// The controller is shared and const, so a machine can read it but not change it. The file name is
// only the label for load errors.
std::shared_ptr<const AnimatorController> load(const char* text) {
    return std::make_shared<const AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(text), "test.json"));
}

/// Collects error lines written while it lives.
struct ErrorLog {
    // Declared before sink, so it is built first and destroyed last, and the callback never writes
    // to a dead vector.
    std::vector<std::string> lines;
    // The callback holds this, so an ErrorLog has to stay where it was made. The text arrives as a
    // view and is copied into a string that outlives the call.
    ScopedLogSink sink{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) lines.emplace_back(text);
    }};
};

/// A bird-like controller: walking by speed, a hop by trigger that ends by exit time, a death
/// from any state, hovering when not grounded, landing by an int mode.
constexpr const char* kBird = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Mode", "type": "int"},
    {"name": "Jump", "type": "trigger"},
    {"name": "Down", "type": "trigger"}
  ],
  "layers": [ {
    "name": "Base",
    "default": "Idle",
    "states": [
      {"name": "Idle", "clip": "idle", "length": 1.0, "loop": true},
      {"name": "Walk", "clip": "walk", "loop": true, "rootMotion": [0, 0, 1.5]},
      {"name": "Run", "clip": "run", "loop": true, "speed": 2, "rootMotion": [0, 0, 4]},
      {"name": "Hop", "clip": "hop", "length": 0.5, "rootMotion": [0, 1, 0]},
      {"name": "Hover", "clip": "Hover", "loop": true},
      {"name": "Land", "clip": "land"},
      {"name": "Dead"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Walk",
       "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
      {"from": "Walk", "to": "Run",
       "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
      {"from": "Walk", "to": "Idle",
       "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
      {"from": "Idle", "to": "Hop", "conditions": [{"parameter": "Jump", "mode": "if"}],
       "duration": 0.2},
      {"from": "Hop", "to": "Idle", "exitTime": 1.0},
      {"from": "Idle", "to": "Hover",
       "conditions": [{"parameter": "Grounded", "mode": "ifNot"}]},
      {"from": "Idle", "to": "Land",
       "conditions": [{"parameter": "Mode", "mode": "equals", "threshold": 2}]},
      {"from": "any", "to": "Dead", "conditions": [{"parameter": "Down", "mode": "if"}]}
    ]
  } ]
})";

class AnimatorStateMachineTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no state carries over. The second argument
    // is the name that log lines show as "Animator on Bird".
    AnimatorStateMachine bird{load(kBird), "Bird"};
};

TEST_F(AnimatorStateMachineTest, StartsInTheDefaultStateWithDefaultValues) {
    EXPECT_EQ(bird.currentStateName(), "Idle");
    EXPECT_EQ(bird.currentClipName(), "idle");
    EXPECT_EQ(bird.normalizedTime(), 0.0f);
    EXPECT_TRUE(bird.getBool("Grounded"));
    EXPECT_EQ(bird.getFloat("Speed"), 0.0f);
    // A trigger is read through getBool and starts unset.
    EXPECT_FALSE(bird.getBool("Jump"));
}

TEST_F(AnimatorStateMachineTest, TriggerFiresItsTransitionAndIsConsumed) {
    bird.setTrigger("Jump");
    EXPECT_TRUE(bird.getBool("Jump"));
    // None of the 0.016 s is passed on to Hop. The blend lasts 0.2 s, so the machine still counts
    // as in transition after this step.
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Hop"));
    EXPECT_EQ(bird.normalizedTime(), 0.0f) << "the target starts at its beginning";
    EXPECT_TRUE(bird.isInTransition());
    EXPECT_FALSE(bird.getBool("Jump")) << "the firing transition consumes the trigger";

    // 0.5 s is the whole length of Hop, so its exitTime of 1.0 is met. That transition gives no
    // duration, so no blend is left to wait for afterwards.
    bird.update(0.5f);  // Hop ends and returns to Idle; no trigger is left to hop again
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Idle"));
    EXPECT_FALSE(bird.isInTransition());
}

TEST_F(AnimatorStateMachineTest, TriggerNoTransitionUsesStaysSetUntilOneDoes) {
    // 0.3 lies between the Walk threshold of 0.1 and the Run threshold of 0.5, so the machine
    // stays in Walk.
    bird.setFloat("Speed", 0.3f);
    bird.update(0.016f);
    ASSERT_TRUE(bird.isInState("Walk"));

    bird.setTrigger("Jump");  // Walk has no transition on Jump
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Walk"));
    EXPECT_TRUE(bird.getBool("Jump"));

    bird.setFloat("Speed", 0.0f);
    // This update spends its one transition on Walk -> Idle; the waiting Jump fires Idle -> Hop on
    // the next.
    bird.update(0.016f);
    ASSERT_TRUE(bird.isInState("Idle"));
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Hop"));
    EXPECT_FALSE(bird.getBool("Jump"));
}

TEST_F(AnimatorStateMachineTest, ResetTriggerCancelsIt) {
    bird.setTrigger("Jump");
    bird.resetTrigger("Jump");
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Idle"));
}

TEST_F(AnimatorStateMachineTest, ExitTimeTransitionWaitsForItsNormalizedTime) {
    bird.play("Hop");
    // Hop is 0.5 s long, so 0.4 s is normalized time 0.8, short of the exitTime of 1.0; another
    // 0.1 s reaches it.
    bird.update(0.4f);
    EXPECT_TRUE(bird.isInState("Hop"));
    EXPECT_FLOAT_EQ(bird.normalizedTime(), 0.8f);
    bird.update(0.1f);
    EXPECT_TRUE(bird.isInState("Idle"));
}

TEST_F(AnimatorStateMachineTest, NonLoopingStateHoldsAtItsEndAndLoopingKeepsCounting) {
    bird.play("Land");
    // Land leaves out its length and so lasts 1 s; after 3 s its time is held at 1. Idle also
    // lasts 1 s but loops, so its 2.25 below means two full loops and a quarter.
    bird.update(3.0f);
    EXPECT_TRUE(bird.isInState("Land"));
    EXPECT_EQ(bird.normalizedTime(), 1.0f);

    bird.play("Idle");
    bird.update(2.25f);
    EXPECT_FLOAT_EQ(bird.normalizedTime(), 2.25f);
}

TEST_F(AnimatorStateMachineTest, AnyTransitionWinsOverTheCurrentStatesOwn) {
    bird.setFloat("Speed", 0.3f);
    bird.setTrigger("Down");
    // kBird lists the any transition last, so file order alone would have picked Walk.
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Dead")) << "Idle -> Walk also holds, but any-state goes first";
}

TEST_F(AnimatorStateMachineTest, AnyTransitionDoesNotRestartItsOwnTargetByDefault) {
    bird.setTrigger("Down");
    bird.update(0.016f);
    bird.update(0.5f);
    ASSERT_TRUE(bird.isInState("Dead"));
    bird.setTrigger("Down");
    // The time runs on from 0.5 to 0.516, as Dead has the default length of 1 s; entering it again
    // would have set the time back to 0.
    bird.update(0.016f);
    EXPECT_FLOAT_EQ(bird.normalizedTime(), 0.516f) << "Dead was not re-entered";
    EXPECT_TRUE(bird.getBool("Down")) << "a trigger that fired nothing stays set";
}

TEST(AnimatorStateMachineSelfTest, AnyTransitionThatMayTargetItselfRestartsTheState) {
    AnimatorStateMachine machine(load(R"({
      "parameters": [{"name": "Hit", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "Flinch", "loop": true}],
        "transitions": [{"from": "any", "to": "Flinch", "canTransitionToSelf": true,
                         "conditions": [{"parameter": "Hit", "mode": "if"}]}]}]
    })"));
    machine.update(0.5f);
    machine.setTrigger("Hit");
    // Without the restart the time would now be 0.75.
    machine.update(0.25f);
    EXPECT_EQ(machine.normalizedTime(), 0.0f);
    EXPECT_FALSE(machine.getBool("Hit"));
}

struct ConditionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; their auto&
    // parameter becomes AnimatorStateMachine& on conversion.
    void (*set)(AnimatorStateMachine&);
    // Name of the state after a single update from Idle.
    const char* expected;
};
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class AnimatorConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(AnimatorConditionTest, LeavesIdleOnlyWhenTheConditionHolds) {
    AnimatorStateMachine bird(load(kBird));
    GetParam().set(bird);
    bird.update(0.016f);
    EXPECT_EQ(bird.currentStateName(), GetParam().expected);
}

// FloatAtThresholdIsNotGreater also needs both sides to be the same float: 0.1f is slightly above
// the double 0.1, so comparing it with a threshold kept as a double would let the transition fire.
const ConditionCase kConditionCases[] = {
    {"FloatAtThresholdIsNotGreater", [](auto& m) { m.setFloat("Speed", 0.1f); }, "Idle"},
    {"FloatAboveThreshold", [](auto& m) { m.setFloat("Speed", 0.11f); }, "Walk"},
    {"BoolTrueDoesNotMeetIfNot", [](auto& m) { m.setBool("Grounded", true); }, "Idle"},
    {"BoolFalseMeetsIfNot", [](auto& m) { m.setBool("Grounded", false); }, "Hover"},
    {"IntNotEqual", [](auto& m) { m.setInteger("Mode", 3); }, "Idle"},
    {"IntEqual", [](auto& m) { m.setInteger("Mode", 2); }, "Land"},
    {"FirstInFileOrderWins",
     [](auto& m) {
         // Idle -> Walk and Idle -> Hover both hold now; Walk stands earlier in the transitions
         // array.
         m.setFloat("Speed", 1.0f);
         m.setBool("Grounded", false);
     },
     "Walk"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorConditionTest, ::testing::ValuesIn(kConditionCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnimatorStateMachineTest, AtMostOneTransitionPerUpdate) {
    // 1.0 passes both the 0.1 and the 0.5 threshold, yet Run needs a second update because the
    // first one only gets as far as Walk.
    bird.setFloat("Speed", 1.0f);
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Walk"));
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Run"));
}

TEST_F(AnimatorStateMachineTest, PlayJumpsByNameAndKeepsTheCurrentStateRunning) {
    EXPECT_TRUE(bird.play("Hover"));
    EXPECT_EQ(bird.currentClipName(), "Hover");
    EXPECT_FALSE(bird.isInTransition());
    bird.update(0.25f);

    // An omitted time has to be told apart from an explicit 0.0f, since the two calls differ in
    // nothing else.
    EXPECT_TRUE(bird.play("Hover"));
    EXPECT_FLOAT_EQ(bird.normalizedTime(), 0.25f) << "playing the current state changes nothing";
    EXPECT_TRUE(bird.play("Hover", 0, 0.0f));
    EXPECT_EQ(bird.normalizedTime(), 0.0f) << "an explicit time restarts it";
    // The third argument is normalized time, and it also sets the starting point of a newly
    // entered state.
    EXPECT_TRUE(bird.play("Walk", 0, 0.5f));
    EXPECT_FLOAT_EQ(bird.normalizedTime(), 0.5f);
}

TEST_F(AnimatorStateMachineTest, PlayOfAnUnknownStateOrLayerLogsAndChangesNothing) {
    ErrorLog log;
    EXPECT_FALSE(bird.play("Hovr"));
    EXPECT_FALSE(bird.play("Hover", 1));
    EXPECT_TRUE(bird.isInState("Idle"));
    // ASSERT stops the test here, because the lines below index the vector.
    ASSERT_THAT(log.lines, SizeIs(2));
    EXPECT_EQ(log.lines[0], "Animator on Bird: play: unknown state \"Hovr\" in layer \"Base\"");
    EXPECT_THAT(log.lines[1], HasSubstr("no layer 1"));
}

TEST_F(AnimatorStateMachineTest, UnknownOrMistypedParameterLogsOneLineAndIsIgnored) {
    ErrorLog log;
    bird.setFloat("Spd", 1.0f);
    ASSERT_THAT(log.lines, SizeIs(1));
    EXPECT_EQ(log.lines[0], "Animator on Bird: setFloat: unknown parameter \"Spd\"");

    // The name exists but has another type: the 0 is not converted to false, so Grounded keeps its
    // true.
    bird.setFloat("Grounded", 0.0f);
    ASSERT_THAT(log.lines, SizeIs(2));
    EXPECT_EQ(log.lines[1], "Animator on Bird: setFloat: parameter \"Grounded\" is a bool, expected a float");
    EXPECT_TRUE(bird.getBool("Grounded"));

    // A failed read logs as well and gives 0. The log is not cleared in between, so the counts run
    // 1, 2, 3.
    EXPECT_EQ(bird.getInteger("Nope"), 0);
    EXPECT_THAT(log.lines, SizeIs(3));
}

TEST_F(AnimatorStateMachineTest, DisabledMachineHoldsTimeAndFiresNothing) {
    bird.enabled = false;
    // Setters still work while disabled: the value is kept and fires the transition on the first
    // update after enabling.
    bird.setFloat("Speed", 1.0f);
    bird.update(0.5f);
    EXPECT_TRUE(bird.isInState("Idle"));
    EXPECT_EQ(bird.normalizedTime(), 0.0f);
    bird.enabled = true;
    bird.update(0.016f);
    EXPECT_TRUE(bird.isInState("Walk"));
}

TEST_F(AnimatorStateMachineTest, RootMotionFollowsLayerZerosStateAndSpeed) {
    EXPECT_EQ(bird.rootMotionVelocity(), glm::vec3(0.0f)) << "Idle has none";
    // The velocity changes with play at once, without an update in between.
    bird.play("Walk");
    EXPECT_EQ(bird.rootMotionVelocity(), glm::vec3(0, 0, 1.5f));
    bird.speed = 2.0f;
    EXPECT_EQ(bird.rootMotionVelocity(), glm::vec3(0, 0, 3.0f));
    // Back to 1, so that the 8 below comes from Run alone: 4 m/s times its state speed of 2.
    bird.speed = 1.0f;
    bird.play("Run");
    EXPECT_EQ(bird.rootMotionVelocity(), glm::vec3(0, 0, 8.0f)) << "state speed 2";
    bird.enabled = false;
    EXPECT_EQ(bird.rootMotionVelocity(), glm::vec3(0.0f));
}

TEST(AnimatorStateMachineHoldTest, RootMotionStopsWhenANonLoopingStateHoldsAtItsEnd) {
    AnimatorStateMachine machine(load(R"({"layers": [{"name": "Base",
      "states": [{"name": "Leap", "length": 0.5, "rootMotion": [0, 2, 0]}]}]})"));
    machine.update(0.25f);
    EXPECT_EQ(machine.rootMotionVelocity(), glm::vec3(0, 2, 0));
    // The second 0.25 s brings Leap to its 0.5 s length. Its velocity has to drop to zero there,
    // or an object moved by it would go on rising while the pose is held.
    machine.update(0.25f);
    EXPECT_EQ(machine.rootMotionVelocity(), glm::vec3(0.0f));
}

TEST(AnimatorStateMachineLayersTest, TriggerConsumedOnLayerZeroIsGoneForLayerOne) {
    AnimatorStateMachine machine(load(R"({
      "parameters": [{"name": "Flap", "type": "trigger"}],
      "layers": [
        {"name": "Body", "states": [{"name": "Glide"}, {"name": "Flap"}],
         "transitions": [{"from": "Glide", "to": "Flap",
                          "conditions": [{"parameter": "Flap", "mode": "if"}]}]},
        {"name": "Wings", "states": [{"name": "Folded"}, {"name": "Open"}],
         "transitions": [{"from": "Folded", "to": "Open",
                          "conditions": [{"parameter": "Flap", "mode": "if"}]}]}
      ]})"));
    // Both layers read the same parameter. Body is handled first and uses up the trigger, so the
    // same condition in Wings no longer holds within this update.
    machine.setTrigger("Flap");
    machine.update(0.016f);
    EXPECT_EQ(machine.currentStateName(0), "Flap");
    EXPECT_EQ(machine.currentStateName(1), "Folded");
    // A state may have no clip, and then reports an empty name.
    EXPECT_EQ(machine.currentClipName(1), "");
}

// The constructor itself throws, so a null controller is caught before the first update.
TEST(AnimatorStateMachineNullTest, RefusesAMissingController) { EXPECT_THROW(AnimatorStateMachine(nullptr), AnimError); }

}  // namespace
}  // namespace talon
