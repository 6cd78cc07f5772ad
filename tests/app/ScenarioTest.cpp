/*
 * Checks a scenario from its text to its run: what parsing accepts, the exact message for what it
 * refuses, and how steps performed during a run are treated. Documents go to Scenario::parse as
 * JSON values, except where the fault shows only in the raw text or the file's size; those cases
 * use parseScenarioText and Scenario::load. One test plays a scenario in this process, with a
 * driver that hands steps to the runner. The last two compare the written step references with
 * scenarioSteps(), the registry they are generated from.
 */
#include "app/GameLibraries.h"
#include "platform/core/ContentError.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"
#include "scenario/StepReference.h"
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace talon {
namespace {

// Gives the refusal's text, or "no error" for an accepted document, so that a wrongly accepted
// case shows up as a mismatch. An exception of another type passes through and fails the test.
std::string errorOf(const nlohmann::json& doc) {
    try {
        Scenario::parse(doc, "s.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ScenarioTest, ParsesStepsInTimeOrder) {
    // Two steps share the time 1 s and must keep their listed order. The third lies exactly on
    // "until", 5 s, which still counts as inside the run.
    auto s = Scenario::parse(nlohmann::json::parse(R"({"start": 2, "fps": 30, "until": 5,
        "steps": [{"at": 1, "tap": "E"}, {"at": 1, "axis": "Vertical", "value": 1}, {"at": 5, "expect": {"coins": 0}, "tolerance": 1}]})"),
                             "s.json");
    EXPECT_EQ(s.startIndex, 2);
    EXPECT_EQ(s.fps, 30);
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].action, "tap");
    EXPECT_EQ(s.steps[1].action, "axis");
    EXPECT_EQ(s.steps[2].action, "expect");
    // Places are JSON pointers that count from 0, so the third step is /steps/2.
    EXPECT_EQ(s.steps[2].where, "/steps/2");
}

TEST(ScenarioTest, RefusesMalformedInputWithItsPlace) {
    struct Case {
        // Holds just the keys the case needs and leaves the rest to their defaults; that is why
        // the messages about late steps name an end at 10 s that no document sets.
        const char* doc;
        // The whole message, compared word for word, so a reworded text or a changed list of
        // actions has to be updated here too.
        const char* expected;
    };
    // Several numbers are chosen to look valid if cut to 32 bits before the range check:
    // 4294967346 is 2^32 + 50 and would pass as 50 frames per second, 4294967297 would become
    // build position 1, and -2147483649 would wrap to 2147483647. The misspelt names cover both
    // outcomes: "Jmup" is near enough to "Jump" for a suggestion, while "Enter" gets none.
    const Case cases[] = {
        {R"({"fps": 0})", "s.json: /fps: expected frames per second, 1 to 1000"},
        {R"({"fps": 4294967346})", "s.json: /fps: expected frames per second, 1 to 1000"},
        {R"({"seed": 4294967296})", "s.json: /seed: expected a whole number from 0 to 4294967295"},
        {R"({"start": 4294967297})", "s.json: /start: expected a scene name or a build position, 0 to 2147483647"},
        {R"({"coins": -2147483649})", "s.json: /coins: expected a whole number from -2147483648 to 2147483647"},
        {R"({"until": 1e308})", "s.json: /until: expected seconds above 0, at most 86400"},
        {R"({"steps": [{"tap": "E"}]})", "s.json: /steps/0/at: expected seconds, 0 or above"},
        {R"({"steps": [{"at": 1}]})",
         "s.json: /steps/0: expected an action: click, press, release, tap, axis, touch, call, set, move, inspect, expect, "
         "advance_clock, screenshot or ads"},
        {R"({"steps": [{"at": 1, "tap": "E", "press": "F"}]})", "s.json: /steps/0: a step holds one action, found \"press\" and \"tap\""},
        {R"({"steps": [{"at": 1, "tap": "E", "value": 3}]})", "s.json: /steps/0/value: unknown key of a \"tap\" step"},
        {R"({"steps": [{"at": 1, "axis": "Vertical"}]})",
         "s.json: /steps/0/value: expected a number, -1 to 1: every \"axis\" step needs it"},
        {R"({"steps": [{"at": 1, "axis": "Vertical", "value": 2}]})", "s.json: /steps/0/value: expected a number, -1 to 1, got 2"},
        {R"({"steps": [{"at": 1, "tap": "Jmup"}]})", "s.json: /steps/0/tap: unknown key or button \"Jmup\" (did you mean \"Jump\"?)"},
        {R"({"steps": [{"at": 1, "press": "Enter"}]})", "s.json: /steps/0/press: unknown key or button \"Enter\""},
        {R"({"steps": [{"at": 1, "axis": "vertical", "value": 1}]})",
         "s.json: /steps/0/axis: unknown axis \"vertical\" (did you mean \"Vertical\"?)"},
        {R"({"steps": [{"at": 1, "expect": {}}]})", "s.json: /steps/0/expect: expected {QUERY: value, ...} with at least one key"},
        {R"({"steps": [{"at": 1, "expect": {"coins": 1}, "tolerance": -1}]})",
         "s.json: /steps/0/tolerance: expected a number, 0 or more, got -1"},
        {R"({"steps": [{"at": 1, "ads": "never"}]})", "s.json: /steps/0/ads: expected {NETWORK: {...}}, got \"never\""},
        {R"({"steps": [{"at": 2, "tap": "E"}, {"at": 1, "tap": "F"}]})",
         "s.json: /steps/1/at: 1 s comes before the step above it (/steps/0 at 2 s): steps are listed in time order"},
        {R"({"steps": [{"at": 1e300, "tap": "E"}]})",
         "s.json: /steps/0/at: 1e+300 s is past the scenario's end (until 10 s): the step would never run"},
        {R"({"steps": [{"at": 10.5, "tap": "E"}]})",
         "s.json: /steps/0/at: 10.5 s is past the scenario's end (until 10 s): the step would never run"},
        {R"({"prefs": {"Nest": {"int": 1.5}}})", "s.json: /prefs/Nest/int: expected an int, float or string value of that kind"},
        {R"({"steps": [{"at": 1, "touch": [1]}]})", "s.json: /steps/0/touch: expected [x, y], got [1]"},
        {R"({"steps": [{"at": 1, "move": "Bird", "rotation": [0, "90", 0]}]})",
         "s.json: /steps/0/rotation: expected [x, y, z], got [0,\"90\",0]"},
        {R"({"steps": [{"at": 1, "ads": {"mopub": {}}}]})",
         "s.json: /steps/0/ads/mopub: unknown ad network (admob, facebook, unityads or applovin)"},
        {R"({"steps": [{"at": 1, "advance_clock": "1d"}]})", "s.json: /steps/0/advance_clock: expected seconds, got \"1d\""},
    };
    for (auto& c : cases) EXPECT_EQ(errorOf(nlohmann::json::parse(c.doc)), c.expected) << c.doc;
}

// This needs the raw text: a parsed JSON object holds one value per key, so the repeat would be
// gone before Scenario::parse could see it.
TEST(ScenarioTest, AKeyGivenTwiceIsRefusedWithItsPointer) {
    // The repeats sit at the top level, inside a step and under a key with a slash. A JSON pointer
    // writes that slash as ~1, so "a/b" is reported as /prefs/a~1b.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"until": 5, "until": 6})", "s.json: /until: the key \"until\" is given twice in this object"},
        {R"({"steps": [{"at": 0, "tap": "E"}, {"at": 1, "expect": {"coins": 1, "scene": "A", "coins": 2}}]})",
         "s.json: /steps/1/expect/coins: the key \"coins\" is given twice in this object"},
        {R"({"prefs": {"a/b": {"int": 1}, "a/b": {"int": 2}}})", "s.json: /prefs/a~1b: the key \"a/b\" is given twice in this object"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            parseScenarioText(text, "s.json");
            // Without this line a text that is accepted would throw nothing and the case would
            // pass unnoticed.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
    EXPECT_EQ(parseScenarioText(R"({"steps": [{"at": 0, "tap": "E"}, {"at": 1, "tap": "E"}]})", "s.json")["steps"].size(), 2u)
        << "the same key in two objects is no repeat";
}

TEST(ScenarioTest, AFileLargerThanTheBoundIsRefusedBeforeItIsRead) {
    const auto folder = testing_support::freshTestFolder("scenario-size");
    std::filesystem::create_directories(folder);
    const auto file = (folder / "huge.json").string();
    {
        // The stream lives in a block of its own so that it is flushed and closed before the load;
        // otherwise the file on disk could still be short of the bound.
        std::ofstream out(file);
        // The spaces alone reach the bound and the 13 characters around them go over it. The text
        // is valid JSON with an empty step list, so its size is the one reason to refuse it.
        out << R"({"steps": [)" << std::string(kMaxScenarioBytes, ' ') << "]}";
    }
    try {
        Scenario::load(file);
        ADD_FAILURE() << "a scenario over the bound was read";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file + ": larger than 16 MiB; a scenario holds at most that much (split a longer run into several)");
    }
    // The checks above do not end the test when they fail, so the large file is removed then as
    // well.
    std::filesystem::remove_all(folder);
}

// A bot's steps are read by the same registry as a file's: every key a kind takes is accepted,
// and a step that fits no kind is a step error, not a guess.
TEST(ScenarioTest, PerformedStepsAreCheckedAgainstTheirKinds) {
    // The runner works inside the test program here, not in a started binary, so the test
    // registers the game's libraries itself.
    registerGameLibraries();
    testing_support::TalonRun talon;
    RunOptions options;
    options.contentDir = testing_support::TalonRun::fixture("app") / "content";
    options.dataDir = talon.dataDir();
    Scenario scenario = Scenario::parse(nlohmann::json::parse(R"({"start": "Menu", "until": 0.5, "coins": 120})"), "s.json");
    ScenarioRunner runner(std::move(scenario), options);
    // The guard lets the two steps through in frame 1 alone. Without it, each further call of the
    // driver would perform them again, and the counts of one below would not hold.
    runner.setDriver([](ScenarioRunner& r) {
        if (r.frame() != 1) return;
        // The run starts with 120 coins; 120.3 differs by 0.3, within the tolerance of 0.5, so
        // this counts as met. The step has no "at", since it is performed at once.
        r.perform({{"expect", {{"coins", 120.3}}}, {"tolerance", 0.5}});
        r.perform({{"tap", "Jmup"}});
    });
    // The bad step makes the run's status a failure, yet the expectation met before it still
    // counts in the summary.
    EXPECT_EQ(runner.run(), kRunStepFailed);
    EXPECT_EQ(runner.summary().expectationsMet, 1);
    ASSERT_EQ(runner.summary().errors.size(), 1u);
    // Performed steps are numbered as if they stood in the scenario's list: the expectation took
    // /steps/0, so the misspelt tap is /steps/1.
    EXPECT_EQ(runner.summary().errors[0],
              "step /steps/1 (tap): performed step: /steps/1/tap: unknown key or button \"Jmup\" (did you mean \"Jump\"?)");
    EXPECT_EQ(runner.recordedScenario()["steps"].size(), 1u) << "a step that fits no kind is not recorded for the replay";
}

// The reference in the docs is the registry's: a kind added, changed or removed without the
// table following fails here, with the table to paste.
TEST(ScenarioTest, TheDocumentedStepTableIsTheRegistrys) {
    std::ifstream in(std::string(TALON_SOURCE_DIR) + "/docs/scenario-and-trace.md");
    std::stringstream doc;
    // If the document cannot be opened, this copies nothing and the search below finds no table,
    // so a moved or renamed file fails the test too.
    doc << in.rdbuf();
    // The table is searched for as one piece, so a difference in a single row, or in the order of
    // rows, is enough to fail.
    const std::string table = stepReferenceMarkdown(scenarioSteps());
    EXPECT_NE(doc.str().find(table), std::string::npos) << "docs/scenario-and-trace.md should hold this table under \"Actions\":\n"
                                                        << table;
}

TEST(ScenarioTest, TheTerminalReferenceListsEveryKindWithItsKeys) {
    const std::string text = stepReferenceText(scenarioSteps());
    // The quotes and the colon are part of the search, so a kind's name inside a longer word or in
    // running text does not count.
    for (const StepKind& kind : scenarioSteps().kinds()) EXPECT_NE(text.find("\"" + kind.name + "\": "), std::string::npos) << kind.name;
    // The line break at the end pins where the entry stops: "value" must carry no "(optional)"
    // mark, whereas "tolerance" in the next check must.
    EXPECT_NE(text.find("\"axis\": NAME, \"value\": a number, -1 to 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"expect\": {QUERY: value, ...}, \"tolerance\": a number, 0 or more (optional)\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('`'), std::string::npos) << "plain text, not Markdown";
}

}  // namespace
}  // namespace talon
