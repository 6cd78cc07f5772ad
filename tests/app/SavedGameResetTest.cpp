// `talon reset` deletes the game's own files of the data folder, and only those, once asked.
#include "app/ContentFinder.h"
#include "app/SavedGameReset.h"
#include "tests/support/TalonRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace talon {
namespace {

namespace fs = std::filesystem;
using testing_support::TalonRun;

// A data folder as a played game leaves it (its lock file with it).
void playedGame(const fs::path& data) {
    // Making the subfolder makes the data folder above it too. Both must exist before the loop,
    // because an ofstream that cannot open its file writes nothing and throws nothing.
    fs::create_directories(data / "pictures");
    for (const char* name :
         {"prefs.db", "prefs.db-wal", "analytics.jsonl", "pictures/forest_fox.png", ".writing-1-0", DataFolderLock::kFileName})
        std::ofstream(data / name) << "x";
}

TEST(SavedGameResetTest, AsksAndDeletesOnlyTheGamesFiles) {
    TalonRun run;
    const fs::path data = run.folder() / "saved";
    playedGame(data);
    std::ofstream(data / "notes.txt") << "mine";
    const SavedGameReset reset(data);
    // The order counts here: names sort by character, so the dot file comes first and "prefs.db"
    // before "prefs.db-wal". The pictures folder is one entry, whatever it holds, and the lock
    // file that playedGame wrote is not listed.
    EXPECT_THAT(reset.gameEntries(), ::testing::ElementsAre(".writing-1-0", "analytics.jsonl", "pictures", "prefs.db", "prefs.db-wal"));

    struct Case {
        std::string answer;
        int status;
    };
    // End of input, a plain no and an unclear word all give status 1. Since none of them deletes
    // anything, the three cases and the confirmed run after them can share one folder.
    for (const Case& c : {Case{"", 1}, Case{"n\n", 1}, Case{"maybe\n", 1}}) {
        std::istringstream answer(c.answer);
        std::ostringstream asked;
        EXPECT_EQ(reset.run(false, answer, asked), c.status) << c.answer;
        EXPECT_THAT(asked.str(), ::testing::HasSubstr("Delete the saved game in " + data.string()));
        EXPECT_TRUE(fs::exists(data / "prefs.db")) << "nothing goes unless confirmed: " << c.answer;
    }
    std::istringstream yes("y\n");
    std::ostringstream asked;
    EXPECT_EQ(reset.run(false, yes, asked), 0);
    EXPECT_TRUE(reset.gameEntries().empty());
    EXPECT_TRUE(fs::exists(data / "notes.txt")) << "what is not the game's stays";
}

TEST(SavedGameResetTest, TheCommandWithYesRemovesTheFolderItEmpties) {
    TalonRun run;
    playedGame(run.dataDir());
    // The quotes keep the shell from splitting a path that has spaces.
    const std::string reset = std::string("'") + TALON_BINARY + "' reset --yes --data '" + run.dataDir().string() + "' >/dev/null";
    ASSERT_EQ(std::system(reset.c_str()), 0);
    EXPECT_FALSE(fs::exists(run.dataDir()));
    // The folder is already gone at this second call.
    ASSERT_EQ(std::system(reset.c_str()), 0) << "nothing to delete is no failure";
}

TEST(ContentFinderTest, TakesTheFirstPlaceWithABuildList) {
    TalonRun run;
    const fs::path bare = run.folder() / "bare", real = run.folder() / "real", later = run.folder() / "later";
    fs::create_directories(bare);
    for (const fs::path& folder : {real, later}) {
        fs::create_directories(folder);
        std::ofstream(folder / "build.json") << "{}";
    }
    // The absent folder and the one without build.json are passed over; "real" wins over "later"
    // by its place in the list alone.
    const auto found = findContent({{run.folder() / "missing", "a"}, {bare, "b"}, {real, "c"}, {later, "d"}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, real);
    EXPECT_FALSE(findContent({{bare, "b"}}));
    // The test creates no folder of this name, so the path comes back without a search for a build
    // list.
    EXPECT_EQ(chooseContent("given"), fs::path("given")) << "--content is taken as it is";
}

}  // namespace
}  // namespace talon
