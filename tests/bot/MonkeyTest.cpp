// `talon monkey`: seeded random input over the whole game from a fresh install, with the
// invariants checked after every frame; a broken one stops the run and leaves its scenario.
#include "BotCommand.h"

namespace talon::bot_tests {
namespace {

class MonkeyTest : public BotCommandTest {};

TEST_F(MonkeyTest, AShortRunHoldsEveryInvariantOnTheShippedGame) {
    // From the source folder, where the shipped settings find the ad configuration.
    ASSERT_EQ(
        talon("monkey --seed 1 --runs 2 --seconds 60 --frame-limit-ms 2000 --content content --out " + quoted((dir / "found").string()),
              source()),
        0)
        << text("stderr.txt");
    const std::string out = text("stdout.txt");
    EXPECT_NE(out.find("monkey seed 1: 3000 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("monkey seed 2: 3000 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("every invariant held"), std::string::npos) << out;
}

TEST_F(MonkeyTest, ABrokenInvariantStopsTheRunAndWritesTheScenarioThatReplaysIt) {
    // No frame is this fast, so the first one breaks the wall-time limit.
    EXPECT_EQ(talon("monkey --seed 3 --seconds 30 --frame-limit-ms 0.000001 --out found --content " + quoted(content().string())), 1);
    const std::string err = text("stderr.txt");
    EXPECT_NE(err.find("seed 3: frame 0 (t = 0.000000 s): a frame took"), std::string::npos) << err;
    EXPECT_NE(err.find("replay: talon run found/monkey-seed-3.json"), std::string::npos) << err;
    const json scenario = readJson("found/monkey-seed-3.json");
    EXPECT_EQ(scenario["seed"], 3);
    EXPECT_DOUBLE_EQ(scenario["until"].get<double>(), 0.02);
    EXPECT_EQ(talon("run found/monkey-seed-3.json --content " + quoted(content().string()) + " --data data"), 0) << text("stderr.txt");
}

}  // namespace
}  // namespace talon::bot_tests
