// Runs the `talon` command on a fixture content folder and reads its trace, its summary and its
// expectations; and the command's own answers (version, help, unknown commands, content folder).
#include "scenario/ExpectedValue.h"
#include "tests/support/TalonRun.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using talon::testing_support::TalonRun;
using ::testing::HasSubstr;

/// Runs `talon ARGS` through the shell exactly as given (no data or trace options added), from
/// `cwd`, with `env` before it; stdout and stderr land in the run's folder.
int rawTalon(TalonRun& talon, const std::string& args, const std::filesystem::path& cwd, const std::string& env = {}) {
    // Paths are wrapped in single quotes so that blanks survive the shell; `args` is pasted in
    // bare, so callers quote their own paths. `env` stands after the `&&`, directly before the
    // program, and so applies to talon alone. Both output files are truncated by each call: read
    // them before the next one.
    const std::string cmd = "cd '" + cwd.string() + "' && " + env + " '" + TALON_BINARY + "' " + args + " >'" +
        (talon.folder() / "stdout.txt").string() + "' 2>'" + (talon.folder() / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    // `std::system` returns a wait status, not an exit code; on Linux an exit with 2 comes back as
    // 512. If the shell could not be started or did not exit normally the result is -1, which no
    // expected status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Writes `scenario` into the run's folder and runs it on the app fixture's content.
int runScenario(TalonRun& talon, const json& scenario, const std::vector<std::string>& extra = {}) {
    const auto file = talon.folder() / "scenario.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before talon opens it. A later call in the same test overwrites the file.
    std::ofstream(file) << scenario.dump();
    return talon.run(file, TalonRun::fixture("app") / "content", extra);
}

TEST(TalonRunTest, ScenarioStepsShowInTheTrace) {
    TalonRun talon;
    ASSERT_EQ(talon.runFixture("app", "menu.json"), 0) << talon.stderrText();
    auto records = talon.trace();
    // Records are sorted by type but keep their trace order within each list, so index 0 below is
    // the earliest of its kind.
    std::vector<json> inspects, clicks, scenes, coins;
    for (auto& r : records) {
        ASSERT_TRUE(r.contains("t") && r.contains("frame") && r.contains("type")) << r;
        if (r["type"] == "inspect") inspects.push_back(r);
        if (r["type"] == "click") clicks.push_back(r);
        if (r["type"] == "scene") scenes.push_back(r);
        if (r["type"] == "coins") coins.push_back(r);
    }
    // The sizes are asserted, not merely expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Menu");
    EXPECT_EQ(scenes[0]["event"], "loaded");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["balance"], 120);
    ASSERT_EQ(inspects.size(), 2u);
    // The whole object is compared: a missing or an additional query fails, while the order of the
    // keys does not matter. A preference that was never set reads as null, not as an empty string.
    EXPECT_EQ(inspects[0]["values"],
              (json{{"Canvas/Panel:active", false},
                    {"scene", "Menu"},
                    {"coins", 120},
                    {"pref:int:currentQuest", 3},
                    {"pref:string:Nope", nullptr}}));
    EXPECT_DOUBLE_EQ(inspects[0]["t"].get<double>(), 0.5);
    // The run makes 30 frames a second, so 0.5 s is frame 0.5 * 30 = 15.
    EXPECT_EQ(inspects[0]["frame"], 15);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/OpenBtn");
    EXPECT_EQ(clicks[0]["accepted"], true);
    // The panel was inactive in the first inspection and is active here, which shows that the
    // accepted click had its effect and not just its record.
    EXPECT_EQ(inspects[1]["values"],
              (json{{"Canvas/Panel:active", true}, {"Canvas/Label#Text.text", "changed"}, {"@Button:active", true}}));
    // The end record has to be the last one in the trace. The reference stays valid because
    // `records` is a named copy that is not changed afterwards.
    const json& end = records.back();
    EXPECT_EQ(end["type"], "end");
    EXPECT_EQ(end["scene"], "Menu");
    EXPECT_EQ(end["coins"], 120);
    EXPECT_EQ(end["prefs"]["currentQuest"], (json{{"kind", "int"}, {"value", 3}}));
    EXPECT_EQ(end["prefs"]["PlayerName"], (json{{"kind", "string"}, {"value", "Ann"}}));
}

TEST(TalonRunTest, AStepThatCannotRunIsAnErrorRecordAndStatusOne) {
    TalonRun talon;
    EXPECT_EQ(talon.runFixture("app", "bad-step.json"), 1);
    bool found = false;
    // Any error record naming the step's place will do, so the test does not depend on how many
    // errors there are or on their order.
    for (auto& r : talon.trace())
        if (r["type"] == "error") found = found || r["text"].get<std::string>().find("/steps/0") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST(TalonRunTest, BadScenarioNamesFileAndPlace) {
    TalonRun talon;
    // Status 2 means the input was refused while being read; the step that failed during a run in
    // the test above gives 1. The message has to name the file, the place and the misspelt key.
    EXPECT_EQ(talon.runFixture("app", "bad-key.json"), 2);
    EXPECT_NE(talon.stderrText().find("bad-key.json: /untill: unknown key of a scenario"), std::string::npos) << talon.stderrText();
}

TEST(TalonRunTest, ACallRecordsWhatTheOperationReturns) {
    TalonRun talon;
    // Failing steps do not stop the run: both calls, the inspection and two errors are all
    // recorded, and the status is still 1.
    EXPECT_EQ(talon.runFixture("app", "calls.json"), 1) << "the last step passes an argument to an operation that takes none";
    std::vector<json> calls, inspects, errors;
    for (auto& r : talon.trace()) {
        if (r["type"] == "call") calls.push_back(r);
        if (r["type"] == "inspect") inspects.push_back(r);
        if (r["type"] == "error") errors.push_back(r);
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["path"], "Marker#EnemyTarget.EnableTarget");
    EXPECT_EQ(calls[0]["result"], true);
    EXPECT_EQ(calls[1]["path"], "@EnemyTarget#EnemyTarget.EnableTarget");
    // One operation gives true and then false, so the record must hold what each call returned and
    // not a fixed mark of success.
    EXPECT_EQ(calls[1]["result"], false);
    ASSERT_EQ(inspects.size(), 1u);
    EXPECT_EQ(inspects[0]["values"], (json{{"Marker/Icon:active", true}, {"Marker#EnemyTarget.ActiveTarget", true}}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("Button has no handler Select"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1]["text"].get<std::string>().find("/steps/4"), std::string::npos) << errors[1];
}

TEST(TalonRunTest, DamagedPreferencesAreReportedAndKept) {
    TalonRun talon;
    const std::string garbage = "this is not a database, but it is the player's file";
    {
        // Binary mode here and when reading back keeps the bytes comparable. The inner scope
        // closes the stream, so the text is on disk before talon starts.
        std::ofstream out(talon.dataDir() / "prefs.db", std::ios::binary);
        out << garbage;
    }
    EXPECT_EQ(talon.runFixture("app", "menu.json"), 2);
    EXPECT_NE(talon.stderrText().find("prefs.db"), std::string::npos) << talon.stderrText();
    std::ifstream in(talon.dataDir() / "prefs.db", std::ios::binary);
    // Comparing the full content shows that the unreadable file was neither replaced by a new
    // database nor partly overwritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST(ExpectedValueTest, NumbersMeetWithinTheToleranceAndEverythingElseByEquality) {
    struct Case {
        json actual, expected;
        double tolerance;
        bool meets;
    };
    // The tolerance is a distance between numbers: 1.04 is 0.04 from 1.0 and meets 0.05, while
    // 1.06 is 0.06 away and does not. It reaches into arrays, where 3.01 meets 3 within 0.02, but
    // arrays of different length never meet. Nor does a tolerance of 1 bridge types: null is not
    // 0, and true is not 1.
    const Case cases[] = {
        {1250, 1250, 0, true},
        {0.1f, 0.1, 1e-6, true},  // a float field read back as a double
        {1.04, 1.0, 0.05, true},
        {1.06, 1.0, 0.05, false},
        {json({1.0, 2.0, 3.01}), json({1, 2, 3}), 0.02, true},
        {json({1.0, 2.0}), json({1, 2, 3}), 1, false},
        {json{{"kind", "int"}, {"value", 3}}, json{{"kind", "int"}, {"value", 3}}, 0, true},
        {json{{"kind", "int"}}, json{{"kind", "int"}, {"value", 3}}, 0, false},
        {nullptr, nullptr, 0, true},
        {nullptr, 0, 1, false},
        {true, 1, 1, false},
        {"GamePlay", "GamePlay", 0, true},
        {"GamePlay", "MainMenu", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(talon::meetsExpectation(c.actual, c.expected, c.tolerance), c.meets) << c.actual << " vs " << c.expected;
}

TEST(TalonRunTest, AFailedExpectationIsATraceRecordAMessageAndStatusThree) {
    TalonRun talon;
    // The balance starts at 120 and nothing changes it. The first expectation therefore holds
    // entirely, and the second fails on `coins` alone while its other value holds.
    const json scenario = {{"start", "Menu"},
                           {"fps", 30},
                           {"until", 2},
                           {"coins", 120},
                           {"steps",
                            json::array({
                                {{"at", 0.5}, {"expect", {{"coins", 120}, {"Canvas/Panel:active", false}, {"scene", "Menu"}}}},
                                {{"at", 1.0}, {"expect", {{"coins", 999}, {"Canvas/Panel:active", false}}}},
                            })}};
    EXPECT_EQ(runScenario(talon, scenario), 3);
    EXPECT_THAT(talon.stderrText(), HasSubstr("expectation of step /steps/1 failed at 1 s: coins is 120, expected 999"));
    EXPECT_THAT(talon.stderrText(), ::testing::Not(HasSubstr("Canvas/Panel:active is"))) << "only what failed is reported";
    const auto expects = talon.records("expect");
    ASSERT_EQ(expects.size(), 2u);
    EXPECT_EQ(expects[0]["met"], true);
    EXPECT_EQ(expects[0]["values"]["scene"], "Menu");
    EXPECT_FALSE(expects[0].contains("failed"));
    EXPECT_EQ(expects[1]["met"], false);
    // Only the query that failed is listed, with both values, although the step asked for two.
    EXPECT_EQ(expects[1]["failed"], json::array({{{"query", "coins"}, {"expected", 999}, {"actual", 120}}}));
    EXPECT_THAT(talon.stdoutText(), HasSubstr("expectations: 1 met, 1 failed"));

    // A step that cannot run says more about the scenario than a value does: status 1 wins.
    json broken = scenario;
    // The new step lands at index 2, behind the expectation that still fails at 1 s. Both kinds of
    // failure happen in this run, and 1 is returned instead of 3.
    broken["steps"].push_back({{"at", 1.5}, {"click", "Canvas/Nothing"}});
    EXPECT_EQ(runScenario(talon, broken), 1);
    // This replaces the step just added. A negative tolerance is refused while the scenario is
    // read, so the failing expectation is never reached and the status is 2.
    broken["steps"][2] = {{"at", 1.5}, {"expect", {{"coins", 120}}}, {"tolerance", -1}};
    EXPECT_EQ(runScenario(talon, broken), 2);
    EXPECT_THAT(talon.stderrText(), HasSubstr("scenario.json: /steps/2/tolerance: expected a number, 0 or more, got -1"));
    // Starting again from the intact scenario matters: the bad tolerance also gives status 2 and
    // would hide whether the setting is refused.
    broken = scenario;
    broken["settings"] = {{"http", {{"latency_s", -0.5}}}};
    EXPECT_EQ(runScenario(talon, broken), 2);
    EXPECT_THAT(talon.stderrText(), HasSubstr("settings /http/latency_s: expected seconds, 0 or more, got -0.5"));
}

TEST(TalonRunTest, ARunPrintsASummaryAndWithoutOptionsKeepsNothing) {
    TalonRun talon;
    // Both variables that can lead to a user's data folder point to this empty folder, so anything
    // written there by a run without `--data` would show up.
    const auto home = talon.folder() / "home";
    std::filesystem::create_directories(home);
    const std::string scenario = (TalonRun::fixture("app") / "scenarios/menu.json").string();
    const std::string content = (TalonRun::fixture("app") / "content").string();
    // `rawTalon` is used because it adds neither `--data` nor `--trace`; the run's defaults are
    // what is tested.
    ASSERT_EQ(rawTalon(talon, "run '" + scenario + "' --content '" + content + "' --narrate", talon.folder(),
                       "HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() + "'"),
              0)
        << talon.stderrText();
    const auto out = talon.stdoutLines();
    // The values are printed in key order, capitals before small letters, whatever order the
    // scenario lists them in.
    EXPECT_THAT(
        out,
        ::testing::Contains(
            "Inspect: Canvas/Panel:active = false; coins = 120; pref:int:currentQuest = 3; pref:string:Nope = null; scene = \"Menu\""));
    EXPECT_THAT(
        out,
        ::testing::IsSupersetOf({std::string("Run ended at 2.00 s (frame 60) in scene \"Menu\""), std::string("  coins: 120"),
                                 std::string("  quests completed: none"), std::string("  errors: none"),
                                 std::string("  clicks rejected: none"), std::string("  trace: none written (--trace FILE writes one)"),
                                 std::string("  data: a fresh folder, removed after the run (--data DIR keeps one)")}));
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the player's saved game is not touched";
    // The count does not descend into subfolders. A trace file left in the working folder would
    // make it five.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(talon.folder()), {}), 4) << "home, data, stdout and stderr: no trace";

    // The same summary once more, now from a run that is given a trace file and has an error: the
    // two lines that said none now name the file and the first error.
    ASSERT_EQ(talon.runFixture("app", "bad-step.json"), 1);
    EXPECT_THAT(talon.stdoutLines(), ::testing::Contains("  errors: 1 (first: step /steps/0 (click): no object \"Canvas/Nothing\")"));
    EXPECT_THAT(talon.stdoutText(), HasSubstr("  trace: " + (talon.folder() / "trace.jsonl").string()));
}

TEST(TalonCommandTest, VersionHelpAndUnknownCommandsAnswerForThemselves) {
    TalonRun talon;
    EXPECT_EQ(rawTalon(talon, "--version", talon.folder()), 0);
    // `MatchesRegex` has to match the whole output, so any additional line fails here.
    EXPECT_THAT(talon.stdoutText(), ::testing::MatchesRegex("talon [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(rawTalon(talon, "help", talon.folder()), 0);
    // The blanks around each name keep a longer word that merely contains it from matching.
    for (const char* command : {"  run ", "  play ", "  check ", "  help "}) EXPECT_THAT(talon.stdoutText(), HasSubstr(command));
    EXPECT_EQ(rawTalon(talon, "help run", talon.folder()), 0);
    EXPECT_THAT(talon.stdoutText(), HasSubstr("--narrate"));
    EXPECT_THAT(talon.stdoutText(), HasSubstr("\n  \"ads\": {NETWORK: {...}}\n")) << "the step kinds, services' too";
    EXPECT_EQ(rawTalon(talon, "fly", talon.folder()), 2);
    // The full text is compared, so adding, renaming or reordering a command changes this line and
    // the message checked below it.
    EXPECT_EQ(talon.stderrText(), "talon: unknown command \"fly\"; the commands are run, play, check, autoplay, monkey, reset, help\n");
    EXPECT_EQ(rawTalon(talon, "", talon.folder()), 2);
    EXPECT_THAT(talon.stderrText(), HasSubstr("a command is required: run, play, check, autoplay, monkey, reset, help"));
}

TEST(TalonCommandTest, CheckRefusesAButtonLyingUnderAnother) {
    TalonRun talon;
    // A finding gives status 1, as a failed step does in a run; 2 stays with a command that could
    // not be understood.
    EXPECT_EQ(rawTalon(talon, "check --content " + (TalonRun::fixture("overlap") / "content").string(), talon.folder()), 1);
    EXPECT_THAT(talon.stdoutText(),
                HasSubstr("scenes/Menu.json: /objects/0/children/0/components/0/rect: \"Canvas/SoundBtn\" lies under "
                          "\"Canvas/PromoIcon\", drawn over it: a click there goes to that instead\n"));
    EXPECT_THAT(talon.stdoutText(), HasSubstr("findings: 1"));
}

// A model that is missing, cut off or lying about its buffer is a finding that names the file and
// the object showing it, in a scene and in a template alike.
TEST(TalonCommandTest, CheckReadsEveryModelTheContentShows) {
    TalonRun talon;
    const std::string content = (TalonRun::fixture("models") / "content").string();
    ASSERT_EQ(rawTalon(talon, "check --content '" + content + "'", talon.folder()), 1) << talon.stderrText();
    const std::string out = talon.stdoutText();
    // An object in a scene is located by its index path plus the name of the object showing the
    // model, one in a template by its object path and component.
    EXPECT_THAT(out,
                HasSubstr("scenes/Field.json: /objects/3/components/0/model: " + content +
                          "/models/Nowhere.glb: cannot be read (missing or not a file) (shown by Missing)"));
    EXPECT_THAT(out, HasSubstr("scenes/Field.json: /objects/4/components/0/model: " + content + "/models/Cracked.glb: the header claims"));
    EXPECT_THAT(
        out, HasSubstr("templates/Critter.json: Critter/Body#MeshRenderer/model: " + content + "/models/Lying.glb: not a glTF 2.0 model"));
    // Three broken models give exactly three findings, so none is reported twice.
    EXPECT_THAT(out, HasSubstr("findings: 3")) << "the good model is no finding";
}

TEST(TalonCommandTest, HelpTypesNamesWhatAScenarioCanReachInEachComponentType) {
    TalonRun talon;
    ASSERT_EQ(rawTalon(talon, "help types", talon.folder()), 0) << talon.stderrText();
    for (const char* type : {"  QuestManager ", "  Seller ", "  Button ", "  BoxCollider "})
        EXPECT_THAT(talon.stdoutText(), HasSubstr(type));
    ASSERT_EQ(rawTalon(talon, "help types Seller", talon.folder()), 0) << talon.stderrText();
    const std::string seller = talon.stdoutText();
    EXPECT_THAT(seller, HasSubstr("\"PATH#Seller.NAME\""));
    // The runs of blanks are left open so that column widths may change. The line end pins the
    // number: 2500 would not match.
    EXPECT_THAT(seller, ::testing::ContainsRegex("content +price +250\n"));
    EXPECT_THAT(seller, ::testing::ContainsRegex("state +Sold +false\n"));
    EXPECT_THAT(seller, ::testing::ContainsRegex("content +TalkBtn +a reference"));
    ASSERT_EQ(rawTalon(talon, "help types QuestManager", talon.folder()), 0);
    EXPECT_THAT(talon.stdoutText(), HasSubstr("  UpdateScore(int)\n"));
    EXPECT_THAT(talon.stdoutText(), ::testing::ContainsRegex("static +ins "));
    ASSERT_EQ(rawTalon(talon, "help types BoxCollider", talon.folder()), 0);
    EXPECT_THAT(talon.stdoutText(), HasSubstr("BoxCollider (a Collider)"));
    EXPECT_THAT(talon.stdoutText(), ::testing::ContainsRegex("content +isTrigger +false")) << "the base's fields are listed too";
    // A misspelt type is refused with status 2 and nothing else on stderr, not answered with an
    // empty listing.
    EXPECT_EQ(rawTalon(talon, "help types Sellr", talon.folder()), 2);
    EXPECT_EQ(talon.stderrText(), "talon help types: no component type \"Sellr\" (talon help types lists them)\n");
}

TEST(TalonCommandTest, WithoutContentHereTheSourceTreesIsUsedAndNamed) {
    TalonRun talon;
    // This has to come before the copy further down: the run's folder holds no `content` yet, so
    // the search goes on to the source tree.
    ASSERT_EQ(rawTalon(talon, "check", talon.folder()), 0) << talon.stderrText();
    const std::string shipped = (TalonRun::source() / "content").string();
    EXPECT_EQ(talon.stderrText(), "talon: using the content of the source tree this program was built from: " + shipped + "\n");
    // The path becomes part of the pattern, so its dots match any character. The counts are left
    // open because the content may grow.
    EXPECT_THAT(talon.stdoutText(), ::testing::MatchesRegex("content is sound: [0-9]+ scenes, [0-9]+ objects \\(" + shipped + "\\)\n"));

    // The demo too, its configuration document read from the source tree's file: address.
    ASSERT_EQ(rawTalon(talon, "play", talon.folder()), 0) << talon.stderrText();
    EXPECT_THAT(talon.stdoutLines(),
                ::testing::IsSupersetOf({std::string("  quests completed: 3 (quest 0: Level0, quest 1: Level1, quest 2: Level2)"),
                                         std::string("  errors: none")}));

    // The same command in the same folder now finds content beside it, which shows that the
    // working folder is preferred to the source tree.
    std::filesystem::copy(TalonRun::fixture("app") / "content", talon.folder() / "content", std::filesystem::copy_options::recursive);
    ASSERT_EQ(rawTalon(talon, "check", talon.folder()), 0) << talon.stderrText();
    EXPECT_EQ(talon.stderrText(), "talon: using the content of the working folder: ./content\n");
    // The one scene is the fixture's, so the copied folder was really read and not just named.
    EXPECT_THAT(talon.stdoutText(), ::testing::MatchesRegex("content is sound: 1 scene, [0-9]+ objects \\(content\\)\n"));
}

// The bot's commands find content as every other does, and a content folder's `file:` addresses
// hold from another working folder: the monkey sees no "cannot read" line to count as broken.
TEST(TalonCommandTest, TheBotsCommandsPlayContentFromAnotherFolder) {
    TalonRun talon;
    const std::string shipped = (TalonRun::source() / "content").string();
    // `--out .` is taken from the working folder, so what the monkey writes stays inside the run's
    // own folder.
    ASSERT_EQ(rawTalon(talon, "monkey --seconds 3 --content '" + shipped + "' --out .", talon.folder()), 0)
        << talon.stdoutText() << talon.stderrText();
    EXPECT_THAT(talon.stdoutText(), HasSubstr("every invariant held"));
    // No content is named this time, so autoplay has to find it by itself, and stderr has to show
    // the same notice that `check` gives.
    ASSERT_EQ(rawTalon(talon, "autoplay --quests 0 --seeds 1 --jobs-file jobs.txt", talon.folder()), 0) << talon.stderrText();
    EXPECT_EQ(talon.stderrText(), "talon: using the content of the source tree this program was built from: " + shipped + "\n");
    std::ifstream jobs(talon.folder() / "jobs.txt");
    std::string job;
    // Asserting the read catches an absent or empty jobs file; the first line is enough to show
    // the path being passed on.
    ASSERT_TRUE(std::getline(jobs, job));
    EXPECT_THAT(job, HasSubstr(shipped)) << "each run is handed the content found";
}

}  // namespace

namespace {

TEST(TalonRunTest, PlayWithoutADisplaySaysWhyAndPlaysTheDemoNarrated) {
    TalonRun talon;
    const std::filesystem::path content = TalonRun::source() / "content";
    ASSERT_EQ(talon.command({"play", "--headless", "--content", content.string()}, TalonRun::source()), 0) << talon.stderrText();
    EXPECT_NE(talon.stderrText().find("talon: --headless given: playing the demo headless, narrated"), std::string::npos)
        << talon.stderrText();
    // The narration goes to stdout and the reason to stderr. More than five lines tells a narrated
    // run from a bare summary without fixing its wording.
    EXPECT_GT(talon.stdoutLines().size(), 5u);
}

// `talon` links no window libraries; with a display it hands `play` to the window program beside
// it. A display no server answers on shows the handover (only the window program asks SDL for a
// window and can say what it answered) and the fallback, at once rather than an unseen window.
TEST(TalonRunTest, PlayOnADisplayThatCannotOpenFallsBackToHeadlessSayingWhy) {
    // Whether the window program was built shows only by its presence beside the binary, so the
    // test looks there and skips when it is absent.
    if (!std::filesystem::exists(std::filesystem::path(TALON_BINARY).parent_path() / "talon-window"))
        GTEST_SKIP() << "this build has no window";
    TalonRun talon;
    const std::string content = (TalonRun::source() / "content").string();
    // The two other variables are emptied so that values inherited from the developer's session
    // cannot lead SDL to a Wayland display or another driver. That the window cannot open is no
    // failure: the status stays 0.
    ASSERT_EQ(rawTalon(talon, "play --content '" + content + "'", talon.folder(), "DISPLAY=:4242 WAYLAND_DISPLAY= SDL_VIDEODRIVER="), 0)
        << talon.stderrText();
    EXPECT_THAT(talon.stderrText(),
                HasSubstr("talon: cannot open the display :4242 (DISPLAY) (x11 not available): playing the demo headless, narrated"));
    EXPECT_GT(talon.stdoutLines().size(), 5u);
}

TEST(TalonRunTest, ACopiedTalonWithoutItsWindowProgramSaysItIsMissing) {
    if (!std::filesystem::exists(std::filesystem::path(TALON_BINARY).parent_path() / "talon-window"))
        GTEST_SKIP() << "this build has no window";
    TalonRun talon;
    const std::filesystem::path lone = talon.folder() / "talon";
    std::error_code linked;
    // A hard link costs no copy and, unlike a symbolic link, holds no path back to the folder
    // where the window program lies. It cannot cross file systems, so the error is taken as a code
    // and answered with a real copy.
    std::filesystem::create_hard_link(TALON_BINARY, lone, linked);
    if (linked) std::filesystem::copy_file(TALON_BINARY, lone);
    const std::string content = (TalonRun::source() / "content").string();
    // The command is built by hand because `rawTalon` starts `TALON_BINARY`, not the lone copy.
    // `DISPLAY` is set so that the run gets as far as looking for the window program.
    const std::string cmd =
        "cd '" + talon.folder().string() + "' && DISPLAY=:4242 ./talon play --content '" + content + "' >/dev/null 2>err.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream err(talon.folder() / "err.txt");
    const std::string said{std::istreambuf_iterator<char>(err), {}};
    // Both paths must lie in the run's folder, so the program is looked for beside the copy that
    // was started, not beside the one that was built.
    EXPECT_THAT(said,
                HasSubstr("talon: the window program " + (talon.folder() / "talon-window").string() + " is missing (it belongs beside " +
                          lone.string() + "): playing the demo headless, narrated"));
}

TEST(TalonRunTest, AScreenshotStepRunsHeadlessAsALogLine) {
    TalonRun talon;
    const auto scenario = talon.folder() / "shot.json";
    // The step is due at 0.1 s, well before the end at 0.5 s, so it is reached.
    std::ofstream(scenario) << R"({"start": "Menu", "until": 0.5, "steps": [{"at": 0.1, "screenshot": "menu.png"}]})";
    ASSERT_EQ(talon.run(scenario, TalonRun::fixture("app") / "content"), 0) << talon.stderrText();
    // The level is part of the check: a skipped screenshot is information, and the status stays 0.
    EXPECT_TRUE(talon.logged("Screenshot menu.png skipped: no window", "info"));
    EXPECT_FALSE(std::filesystem::exists(talon.folder() / "menu.png"));
}

}  // namespace
