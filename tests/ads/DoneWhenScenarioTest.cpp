// A headless run that hands the controller its ids, then a second run on the same device that
// takes the fallback path and reads the cached ids back.
#include "scenario/Scenario.h"
#include "scenario/ScenarioRunner.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/TalonRun.h"

#include <fstream>
#include <map>

namespace talon::test {
namespace {

using testing_support::TalonRun;

// Scenarios run inside the test process, and each run's trace file is read back and filtered by
// ads() and inspected(). The ad test libraries are registered in SetUp, before a scenario is
// loaded. Runs within one test share talon.dataDir(), which is how the second run finds the ids
// that the first one stored. The settings test goes through the talon command instead, because it
// checks the exit status and the error text.
class ScenarioRunTest : public ::testing::Test {
protected:
    void SetUp() override { registerAdTestLibraries(); }

    /// Runs scenario SCENARIO of the ad fixture in this program, which has the test's hand-over
    /// library, on the test's data folder; returns its trace.
    std::vector<nlohmann::json> run(const std::string& scenario) {
        RunOptions options;
        options.contentDir = TalonRun::fixture("ads") / "content";
        options.dataDir = talon.dataDir();
        // The scenario's name is part of the file name, so two runs in one test do not write to
        // the same trace.
        options.traceFile = talon.folder() / (scenario + ".jsonl");
        {
            // The inner block destroys the runner before the trace is read and before another run
            // opens the same data folder.
            ScenarioRunner runner(Scenario::load((TalonRun::fixture("ads") / "scenarios" / scenario).string()), options);
            EXPECT_EQ(runner.run(), 0) << scenario;
        }
        return testing_support::readTrace(*options.traceFile);
    }

    static std::vector<AdRecord> ads(const std::vector<nlohmann::json>& records, const std::string& action) {
        std::vector<AdRecord> out;
        // The type is tested first because operator[] on a const json needs the key to exist, and
        // records of other types need not have an action.
        for (const auto& r : records)
            if (r["type"] == "ad" && r["action"] == action) out.push_back({r["network"], r["kind"], r["action"], r["unit"]});
        return out;
    }
    // Gives the values of the first inspection. Without one it returns null, so a comparison fails
    // instead of reading a missing record.
    static nlohmann::json inspected(const std::vector<nlohmann::json>& records) {
        for (const auto& r : records)
            if (r["type"] == "inspect") return r["values"];
        return nullptr;
    }

    TalonRun talon;
};

TEST_F(ScenarioRunTest, HandedOverIdsStartTheSixNetworksAndTheFallbackReadsTheCacheBack) {
    auto first = run("ids-handed-over.json");
    const std::vector<AdRecord> inits{{"admob", "interstitial", "init", "admob-interstitial-unit"},
                                      {"admob", "rewarded", "init", "admob-rewarded-unit"},
                                      {"unityads", "video", "init", "unity-game-id"},
                                      {"applovin", "interstitial", "init", "applovin-sdk-key"},
                                      {"facebook", "interstitial", "init", "fb-interstitial-placement"},
                                      {"facebook", "rewarded", "init", "fb-rewarded-placement"}};
    EXPECT_EQ(ads(first, "init"), inits);
    std::map<std::string, int> loaded;
    // Counting per network and kind leaves the order of loading open but still catches a second
    // load. There are seven entries against six inits: unityads also loads a rewarded ad, while
    // its one init is recorded under video.
    for (const auto& r : ads(first, "loaded")) ++loaded[r.network + " " + r.kind];
    EXPECT_EQ(loaded,
              (std::map<std::string, int>{{"admob interstitial", 1},
                                          {"admob rewarded", 1},
                                          {"unityads video", 1},
                                          {"unityads rewarded", 1},
                                          {"applovin interstitial", 1},
                                          {"facebook interstitial", 1},
                                          {"facebook rewarded", 1}}));
    EXPECT_EQ(inspected(first),
              (nlohmann::json{{"pref:string:ID_0", "admob-interstitial-unit"},
                              {"pref:string:ID_2", "admob-banner-unit"},
                              {"pref:string:ID_19", ""},
                              {"@AdsSequence#AdsSequence.apiLevel", 29}}));

    // Uses the data folder of the first run, so the ids can only come from the preferences stored
    // there.
    auto second = run("fallback.json");
    EXPECT_EQ(ads(second, "init"), inits) << "the cached ids, in the same order";
    EXPECT_EQ(ads(second, "failed"), (std::vector<AdRecord>{{"applovin", "interstitial", "failed", "applovin-sdk-key"}}))
        << "the ads step took hold";
    const auto ids = inspected(second)["@AdsSequence#AdsSequence.AdIdList"];
    EXPECT_EQ(ids["AdmobBannerAdUnitID"], "admob-banner-unit");
    EXPECT_EQ(ids["AdmobAppID"], "admob-app-id");
    EXPECT_EQ(ids["FacebookNativeId"], "") << "entry 9 is cached but never read back";
    // Looks at the whole trace, so a single preference record anywhere in the second run fails the
    // test.
    for (const auto& r : second) EXPECT_NE(r["type"], "pref") << "the fallback writes nothing";
}

TEST_F(ScenarioRunTest, BadSandboxSettingsStopTheRunWithTheirPlace) {
    // "sometimes" is none of the accepted fill values, and the expected message names its position
    // by the JSON path inside the settings.
    std::ofstream(talon.folder() / "bad.json") << R"({"until": 1, "settings": {"ads_sandbox": {"admob": {"fill": "sometimes"}}}})";
    // Status 2 is required exactly, so a run that fails with another status does not pass for
    // refused settings.
    EXPECT_EQ(talon.run(talon.folder() / "bad.json", TalonRun::fixture("ads") / "content"), 2);
    const std::string text = talon.stderrText();
    EXPECT_NE(text.find("settings: /ads_sandbox/admob/fill: expected \"always\", \"never\" or a pattern of y and n"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace talon::test
