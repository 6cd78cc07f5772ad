/*
 * Checks the order in which a sweep plans its runs, given the times in its report folder. A test
 * writes run-times.json, or leaves it out, before it asks for the order.
 */
#include "bot/AutoplaySweep.h"
#include "tests/support/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace talon {
namespace {

using Order = std::vector<std::pair<int, std::uint32_t>>;

class SweepOrder : public testing::Test {
protected:
    void SetUp() override {
        sweep.reportDir = testing_support::freshTestFolder("sweep");
        sweep.firstQuest = 0;
        sweep.lastQuest = 2;
        sweep.seeds = 2;
    }
    void TearDown() override { std::filesystem::remove_all(sweep.reportDir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // order() is called.
    void writeTimes(const std::string& text) const { std::ofstream(sweep.reportDir / "run-times.json") << text; }
    Order order() const {
        Order out;
        for (const auto& run : sweep.order()) out.emplace_back(run.quest, run.seed);
        return out;
    }

    AutoplaySweep sweep;
};

TEST_F(SweepOrder, WithoutTimesRunsGoInQuestOrder) { EXPECT_EQ(order(), (Order{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}})); }

TEST_F(SweepOrder, LongestFirstUnknownBeforeAll) {
    // Quest 1 seed 2 has no time of its own and takes its quest's; quest 2 has none at all.
    writeTimes(R"({"quest-00-seed-1": 3.0, "quest-00-seed-2": 9.5, "quest-01-seed-1": 4.0, "quest-07-seed-1": 99})");
    // Quest 2 leads, then 9.5, then 4.0 twice with seed 1 first, then 3.0; quest 7 lies outside
    // the sweep and adds no run.
    EXPECT_EQ(order(), (Order{{2, 1}, {2, 2}, {0, 2}, {1, 1}, {1, 2}, {0, 1}}));
}

TEST_F(SweepOrder, UnreadableTimesFallBackToQuestOrder) {
    // Broken syntax, a time that is not a number, and an array instead of an object.
    for (const char* text : {"{not json", R"({"quest-00-seed-1": "long"})", "[1, 2]"}) {
        writeTimes(text);
        EXPECT_EQ(order(), (Order{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}})) << text;
    }
}

}  // namespace
}  // namespace talon
