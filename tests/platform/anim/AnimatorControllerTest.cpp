/*
 * Parses animator controllers from JSON held in memory and checks both what the loader builds and
 * the exact text with which it refuses bad input. validController() is the common starting point:
 * two tests load it, whole or without its default state, and the parameterised suite changes one
 * place in it through a JSON pointer. Each row of kBadCases then expects an AnimError whose
 * message is kWhere, a colon and a space, and the row's own text. The pointers address array
 * elements by index, so reordering the arrays in the base document changes what the rows test.
 */
#include "platform/anim/AnimError.h"
#include "platform/anim/AnimatorController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace talon {
namespace {

using nlohmann::json;

// Only a label for messages: fromJson gets an already parsed document.
constexpr const char* kWhere = "content/anim/Bird.json";

/// A small valid controller; each error case below breaks one value of it.
json validController() {
    // Some gaps and orders here are relied on. Walk, the default, is the second state, so its
    // index 1 differs from the fallback 0. Walk leaves out length, and Hop leaves out loop, speed
    // and rootMotion, so the loader has to fill them in. Hop does not loop and has a transition
    // with an exitTime and no conditions, which the NeverFires and ExitTimeNeverReached rows need.
    return json::parse(R"({
      "parameters": [
        {"name": "Speed", "type": "float", "default": 0.5},
        {"name": "Grounded", "type": "bool", "default": true},
        {"name": "Mode", "type": "int", "default": 3},
        {"name": "Jump", "type": "trigger"}
      ],
      "layers": [ {
        "name": "Base",
        "default": "Walk",
        "states": [
          {"name": "Idle", "clip": "idle", "length": 2.0, "loop": true},
          {"name": "Walk", "clip": "walk", "loop": true, "speed": 1.5, "rootMotion": [0, 0, 1.5]},
          {"name": "Hop", "clip": "hop", "length": 0.5}
        ],
        "transitions": [
          {"from": "Idle", "to": "Walk",
           "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
          {"from": "any", "to": "Hop", "conditions": [{"parameter": "Jump", "mode": "if"}],
           "duration": 0.25, "canTransitionToSelf": true},
          {"from": "Hop", "to": "Idle", "exitTime": 0.9}
        ]
      } ]
    })");
}

TEST(AnimatorControllerTest, LoadsEveryFieldWithItsDefaults) {
    AnimatorController controller = AnimatorController::fromJson(validController(), kWhere);

    ASSERT_EQ(controller.parameters().size(), 4u);
    // std::get throws when the variant holds another type, so these three lines also check that
    // the stored type follows the declared one.
    EXPECT_EQ(std::get<float>(controller.parameters()[0].defaultValue), 0.5f);
    EXPECT_EQ(std::get<bool>(controller.parameters()[1].defaultValue), true);
    EXPECT_EQ(std::get<int>(controller.parameters()[2].defaultValue), 3);
    EXPECT_EQ(controller.parameters()[3].type, AnimatorParameterType::Trigger);
    // The lookup gives the index in file order and is case-sensitive: Jump is the fourth
    // parameter, so 3, while jump finds nothing.
    EXPECT_EQ(controller.findParameter("Jump"), 3u);
    EXPECT_EQ(controller.findParameter("jump"), std::nullopt);

    ASSERT_EQ(controller.layers().size(), 1u);
    const AnimatorLayer& layer = controller.layers()[0];
    EXPECT_EQ(layer.defaultState, 1u);
    const AnimatorState& walk = layer.states[1];
    EXPECT_EQ(walk.clip, "walk");
    // Walk gives no length, so this is the default of 1 second.
    EXPECT_EQ(walk.length, 1.0f);
    EXPECT_TRUE(walk.loop);
    EXPECT_EQ(walk.speed, 1.5f);
    EXPECT_EQ(walk.rootMotion, glm::vec3(0, 0, 1.5f));
    const AnimatorState& hop = layer.states[2];
    EXPECT_FALSE(hop.loop);
    EXPECT_EQ(hop.speed, 1.0f);
    EXPECT_EQ(hop.rootMotion, glm::vec3(0.0f));
    EXPECT_EQ(controller.findState(0, "Hop"), 2u);
    // A layer index past the end gives nullopt, just as an unknown name does.
    EXPECT_EQ(controller.findState(1, "Hop"), std::nullopt);

    ASSERT_EQ(layer.transitions.size(), 3u);
    EXPECT_EQ(layer.transitions[0].from, 0u);
    EXPECT_EQ(layer.transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    // A transition from "any" has no source index, where the others have their state name resolved
    // to one.
    EXPECT_EQ(layer.transitions[1].from, std::nullopt);
    EXPECT_EQ(layer.transitions[1].duration, 0.25f);
    EXPECT_TRUE(layer.transitions[1].canTransitionToSelf);
    // 0.9 has no exact binary form, so plain equality holds only if the loader ends up with the
    // same float as this literal.
    EXPECT_EQ(layer.transitions[2].exitTime, 0.9f);
    EXPECT_TRUE(layer.transitions[2].conditions.empty());
}

TEST(AnimatorControllerTest, DefaultStateIsTheFirstWhenNotGiven) {
    json document = validController();
    // The base names Walk, index 1, so a result of 0 can only come from the fallback.
    document["layers"][0].erase("default");
    EXPECT_EQ(AnimatorController::fromJson(document, kWhere).layers()[0].defaultState, 0u);
}

struct BadCase {
    // Also used as the test's name suffix, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* pointer;  // RFC 6901 pointer of the value to replace, or "" to replace the root
    const char* value;  // replacement, as JSON text; "DELETE" removes the member
    const char* error;  // expected text after "<where>: "
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerErrorTest, NamesFileAndPointer) {
    const BadCase& c = GetParam();
    json document = validController();
    json::json_pointer at(c.pointer);
    if (std::string(c.value) == "DELETE") {
        // The member is erased by key from its parent, which therefore has to be an object; for
        // "/layers" that is the root.
        document[at.parent_pointer()].erase(at.back());
    } else {
        // Writing through a pointer creates a missing member, or appends when the index equals the
        // array's size. UnknownTopKey and DuplicateLayer rely on this: "/layers/1" adds a second
        // layer to an array of one.
        document[at] = json::parse(c.value);
    }
    try {
        AnimatorController::fromJson(document, kWhere);
        FAIL() << "accepted " << document.dump();
    } catch (const AnimError& e) {
        // The whole message is compared, so a change of wording in the loader breaks the matching
        // row. An exception of another type is not caught here and fails the test.
        EXPECT_EQ(std::string(e.what()), std::string(kWhere) + ": " + c.error);
    }
}

// A missing key is reported at the object that lacks it: MissingLayers has no pointer, as that
// object is the root, and MissingThreshold stops at "/conditions/0". The error can also lie
// elsewhere than the edit: ModeDoesNotFitBool swaps the parameter to Grounded, and the unchanged
// mode is what gets refused. In UnknownKeyEscaped, a~1b is the pointer form of the key a/b, and
// the message escapes it again. IntDefaultTooLarge uses 2^32, beyond the signed 32-bit maximum of
// 2147483647.
const BadCase kBadCases[] = {
    {"RootNotObject", "", "[]", "expected an animator controller, got array"},
    {"UnknownTopKey", "/paramters", "[]", "/paramters: unknown key of an animator controller (expected one of: parameters, layers)"},
    {"UnknownKeyEscaped", "/layers/0/states/0/a~1b", "1",
     "/layers/0/states/0/a~1b: unknown key of a state (expected one of: name, clip, length, loop, "
     "speed, rootMotion)"},
    {"MissingLayers", "/layers", "DELETE", "missing required key \"layers\""},
    {"NoLayers", "/layers", "[]", "/layers: expected at least one layer"},
    {"WrongTypeLength", "/layers/0/states/0/length", "\"2\"", "/layers/0/states/0/length: expected a number, got string"},
    {"ZeroLength", "/layers/0/states/2/length", "0", "/layers/0/states/2/length: expected a length in seconds above 0"},
    {"NegativeSpeed", "/layers/0/states/1/speed", "-1", "/layers/0/states/1/speed: expected a speed of 0 or more"},
    {"RootMotionSize", "/layers/0/states/1/rootMotion", "[0, 1]", "/layers/0/states/1/rootMotion: expected [x, y, z] in m/s"},
    {"LoopNotBool", "/layers/0/states/0/loop", "1", "/layers/0/states/0/loop: expected true or false, got number"},
    {"DuplicateState", "/layers/0/states/2/name", "\"Idle\"", "/layers/0/states/2/name: duplicate state \"Idle\""},
    {"StateNamedAny", "/layers/0/states/0/name", "\"any\"", "/layers/0/states/0/name: \"any\" is reserved for transitions from any state"},
    {"UnknownDefault", "/layers/0/default", "\"Run\"", "/layers/0/default: unknown state \"Run\" in layer \"Base\""},
    {"UnknownTarget", "/layers/0/transitions/0/to", "\"Hovr\"", "/layers/0/transitions/0/to: unknown state \"Hovr\" in layer \"Base\""},
    {"UnknownSource", "/layers/0/transitions/2/from", "\"Hopp\"", "/layers/0/transitions/2/from: unknown state \"Hopp\" in layer \"Base\""},
    {"UnknownParameter", "/layers/0/transitions/0/conditions/0/parameter", "\"Spd\"",
     "/layers/0/transitions/0/conditions/0/parameter: unknown parameter \"Spd\""},
    {"UnknownMode", "/layers/0/transitions/0/conditions/0/mode", "\"greaterThan\"",
     "/layers/0/transitions/0/conditions/0/mode: unknown mode \"greaterThan\" (expected greater, "
     "less, equals, notEquals, if or ifNot)"},
    {"ModeDoesNotFitBool", "/layers/0/transitions/0/conditions/0/parameter", "\"Grounded\"",
     "/layers/0/transitions/0/conditions/0/mode: mode \"greater\" does not fit bool parameter "
     "\"Grounded\" (expected if or ifNot)"},
    {"IfNotOnTrigger", "/layers/0/transitions/1/conditions/0/mode", "\"ifNot\"",
     "/layers/0/transitions/1/conditions/0/mode: mode \"ifNot\" does not fit trigger parameter "
     "\"Jump\" (expected if)"},
    {"MissingThreshold", "/layers/0/transitions/0/conditions/0/threshold", "DELETE",
     "/layers/0/transitions/0/conditions/0: missing required key \"threshold\" for mode "
     "\"greater\""},
    {"ThresholdOnTrigger", "/layers/0/transitions/1/conditions/0/threshold", "1",
     "/layers/0/transitions/1/conditions/0/threshold: mode \"if\" takes no threshold"},
    {"FractionalEquals", "/layers/0/transitions/0/conditions/0", R"({"parameter": "Mode", "mode": "equals", "threshold": 2.5})",
     "/layers/0/transitions/0/conditions/0/threshold: expected an integer, got 2.5"},
    {"NeverFires", "/layers/0/transitions/2/exitTime", "DELETE",
     "/layers/0/transitions/2: expected conditions or an exitTime: without either the transition "
     "would fire on every update"},
    {"ExitTimeNeverReached", "/layers/0/transitions/2/exitTime", "1.5",
     "/layers/0/transitions/2/exitTime: exitTime is never reached: state \"Hop\" does not loop "
     "and holds at normalized time 1"},
    {"NegativeDuration", "/layers/0/transitions/0/duration", "-0.1",
     "/layers/0/transitions/0/duration: expected a duration in seconds of 0 or more"},
    {"SelfFlagOnStateTransition", "/layers/0/transitions/0/canTransitionToSelf", "true",
     "/layers/0/transitions/0/canTransitionToSelf: only a transition from \"any\" can have "
     "canTransitionToSelf"},
    {"DuplicateParameter", "/parameters/1/name", "\"Speed\"", "/parameters/1/name: duplicate parameter \"Speed\""},
    {"UnknownParameterType", "/parameters/0/type", "\"double\"",
     "/parameters/0/type: unknown parameter type \"double\" (expected float, int, bool or "
     "trigger)"},
    {"IntDefaultFraction", "/parameters/2/default", "1.5", "/parameters/2/default: expected an integer, got 1.5"},
    {"IntDefaultTooLarge", "/parameters/2/default", "4294967296", "/parameters/2/default: expected an integer within the 32-bit range"},
    {"BoolDefaultNumber", "/parameters/1/default", "1", "/parameters/1/default: expected true or false, got number"},
    {"TriggerDefault", "/parameters/3/default", "false", "/parameters/3/default: a trigger has no default: it always starts unset"},
    {"EmptyName", "/parameters/0/name", "\"\"", "/parameters/0/name: expected a non-empty name"},
    {"DuplicateLayer", "/layers/1", R"({"name": "Base", "states": [{"name": "Idle"}]})", "/layers/1/name: duplicate layer \"Base\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorControllerErrorTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace talon
