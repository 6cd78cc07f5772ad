// The frame's commit: a store that cannot be written is reported once, its changes are kept, and
// the commit that succeeds again says how many failed.
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/StorageSystem.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace talon {
namespace {

TEST(StorageSystemTest, FailedCommitsAreLoggedOnceCountedAndRetried) {
    test::TempFolder folder;
    std::vector<std::string> lines;
    const int sink = Log::addSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    {
        StorageSystem storage(folder.path());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / "prefs.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // another program holds the lock

        for (int frame = 0; frame < 3; ++frame) {
            storage.prefs().setInt("coins", frame);
            storage.endFrame();
        }
        EXPECT_EQ(lines.size(), 1u) << "one line for three failed frames";
        EXPECT_NE(lines.at(0).find("preferences not saved"), std::string::npos) << lines.at(0);
        EXPECT_EQ(storage.failedCommits(), 3u);
        EXPECT_FALSE(storage.diskWasFull());
        EXPECT_EQ(storage.prefs().getInt("coins"), 2);

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        storage.endFrame();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "preferences saved again after 3 failed commits");
    }
    Log::removeSink(sink);
    StorageSystem reopened(folder.path());
    EXPECT_EQ(reopened.prefs().getInt("coins"), 2) << "nothing kept in memory was lost";
}

}  // namespace
}  // namespace talon
