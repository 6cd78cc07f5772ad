// `talon check` on the shipped content, on a sound fixture level, and on broken copies of it:
// each fault file of tests/fixtures/levelcheck/faults names a content file, a JSON patch that
// breaks it, and every finding the check must print for it.
#include "TalonCommand.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace talon::level_tests {
namespace {

fs::path fixtures() { return TalonCommandTest::source() / "tests/fixtures/levelcheck"; }

std::vector<std::string> faultNames() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(fixtures() / "faults"))
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class ContentCheckTest : public TalonCommandTest {
protected:
    /// A copy of the sound fixture as `content` in the working folder, with the faults' patches
    /// applied in order.
    void brokenCopy(const std::vector<std::string>& faults) {
        fs::copy(fixtures() / "sound", dir / "content", fs::copy_options::recursive);
        for (const auto& name : faults) {
            const json fault = readJson(fixtures() / "faults" / (name + ".json"));
            const fs::path file = dir / "content" / fault["file"].get<std::string>();
            writeJson(file, readJson(file).patch(fault["patch"]));
        }
    }
    /// What the check printed, without its closing count.
    std::vector<std::string> findings() const {
        auto out = lines("stdout.txt");
        if (!out.empty()) out.pop_back();
        return out;
    }
};

TEST_F(ContentCheckTest, TheShippedContentIsSound) {
    ASSERT_EQ(talon("check --content content", source()), 0) << stderrText();
    const auto out = lines("stdout.txt");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_THAT(out[0], ::testing::MatchesRegex(R"(content is sound: 6 scenes, [0-9]+ objects \(content\))"));
}

TEST_F(ContentCheckTest, TheFixtureLevelIsSound) {
    brokenCopy({});
    ASSERT_EQ(talon("check --content content"), 0) << stderrText();
    EXPECT_EQ(lines("stdout.txt"), (std::vector<std::string>{"content is sound: 2 scenes, 66 objects (content)"}));
}

TEST_F(ContentCheckTest, EachKindOfFaultIsFoundWithItsFileAndPlace) {
    const auto faults = faultNames();
    ASSERT_GE(faults.size(), 15u);
    for (const auto& name : faults) {
        SCOPED_TRACE(name);
        fs::remove_all(dir / "content");
        brokenCopy({name});
        const json expected = readJson(fixtures() / "faults" / (name + ".json"))["findings"];
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(talon("check --content content"), 1) << stderrText();
        EXPECT_EQ(findings(), expected.get<std::vector<std::string>>());
        EXPECT_EQ(lines("stdout.txt").back(), "findings: " + std::to_string(expected.size()));
    }
}

TEST_F(ContentCheckTest, EveryFindingIsReportedNotOnlyTheFirst) {
    // Faults in different places of one copy; a scene that does not build (missing-handler)
    // would hide the rest, and the quest targets' faults change each other's counts.
    const std::vector<std::string> faults{"short-lists", "nest-items",  "skins",        "spawner",
                                          "tips",        "checkpoints", "revive-offer", "drop-point"};
    brokenCopy(faults);
    std::set<std::string> expected;
    for (const auto& name : faults) {
        const json fault = readJson(fixtures() / "faults" / (name + ".json"));
        for (const auto& f : fault["findings"]) expected.insert(f.get<std::string>());
    }
    EXPECT_EQ(talon("check --content content"), 1) << stderrText();
    const auto found = findings();
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
    EXPECT_EQ(found.size(), expected.size());
}

TEST_F(ContentCheckTest, ContentThatCannotBeReadEndsTheCheckWithStatusTwo) {
    EXPECT_EQ(talon("check --content missing"), 2);
    EXPECT_NE(stderrText().find("talon: missing/"), std::string::npos) << stderrText();
}

}  // namespace
}  // namespace talon::level_tests
