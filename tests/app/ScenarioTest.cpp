/*
 * Pins how Scenario::parse reads a scenario and how it refuses one. Accepted documents are checked
 * through the fields of the parsed result. Refused ones go through errorOf, which turns the
 * ContentError into text for comparison with the whole expected message: file, place in the
 * document, then what was expected there. The tests share no state, and no scenario is run.
 */
#include "platform/core/ContentError.h"
#include "scenario/Scenario.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

// A document that parses gives "no error", so a case accepted by mistake fails as a readable text
// mismatch. Exceptions of other types pass through and fail the test.
std::string errorOf(const nlohmann::json& doc) {
    try {
        Scenario::parse(doc, "s.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

// The step at 2 s stands before the one at 1 s on purpose: parse must keep the order of the file,
// not sort by time.
TEST(ScenarioTest, ParsesStepsInFileOrder) {
    auto s = Scenario::parse(nlohmann::json::parse(R"({"start": 2, "fps": 30, "until": 5,
        "steps": [{"at": 2, "tap": "E"}, {"at": 1, "axis": "Vertical", "value": 1}]})"),
                             "s.json");
    EXPECT_EQ(s.startIndex, 2);
    EXPECT_EQ(s.fps, 30);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].action, "tap");
    EXPECT_EQ(s.steps[1].action, "axis");
}

TEST(ScenarioTest, RefusesMalformedInputWithItsPlace) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // The large numbers catch narrowing before the range check: in 32 bits 4294967346 wraps to 50,
    // a valid fps, and 4294967297 wraps to 1, a valid start.
    const Case cases[] = {
        {R"({"fps": 0})", "s.json: /fps: expected frames per second, 1 to 1000"},
        {R"({"fps": 4294967346})", "s.json: /fps: expected frames per second, 1 to 1000"},
        {R"({"seed": 4294967296})", "s.json: /seed: expected a whole number from 0 to 4294967295"},
        {R"({"start": 4294967297})", "s.json: /start: expected a scene name or a build position, 0 to 2147483647"},
        {R"({"coins": -2147483649})", "s.json: /coins: expected a whole number from -2147483648 to 2147483647"},
        {R"({"until": 1e308})", "s.json: /until: expected seconds above 0, at most 86400"},
        {R"({"steps": [{"tap": "E"}]})", "s.json: /steps/0/at: expected seconds, 0 or above"},
        {R"({"steps": [{"at": 1}]})",
         "s.json: /steps/0: expected an action: click, press, release, tap, axis, touch, call, set, move, inspect, expect, ads, "
         "advance_clock or screenshot"},
        {R"({"steps": [{"at": 1, "tap": "E", "press": "F"}]})", "s.json: /steps/0: a step holds one action, found \"press\" and \"tap\""},
        {R"({"steps": [{"at": 1, "tap": "E", "value": 3}]})", "s.json: /steps/0/value: unknown key of a \"tap\" step"},
        {R"({"steps": [{"at": 1, "axis": "Vertical"}]})", "s.json: /steps/0/value: expected the axis value, -1 to 1"},
        {R"({"prefs": {"Nest": {"int": 1.5}}})", "s.json: /prefs/Nest/int: expected an int, float or string value of that kind"},
        {R"({"steps": [{"at": 1, "touch": [1]}]})", "s.json: /steps/0/touch: malformed \"touch\" argument"},
        {R"({"steps": [{"at": 1, "advance_clock": "1d"}]})", "s.json: /steps/0/advance_clock: malformed \"advance_clock\" argument"},
    };
    for (auto& c : cases) EXPECT_EQ(errorOf(nlohmann::json::parse(c.doc)), c.expected) << c.doc;
}

}  // namespace
}  // namespace talon
