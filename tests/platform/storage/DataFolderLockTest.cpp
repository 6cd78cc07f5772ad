// One game per data folder, and files of the folder that are not regular files: nothing may hold
// the frame on a FIFO, and nothing that is not the game's own kind of file is used or removed.
#include "TempFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>

namespace talon {
namespace {

using ::testing::HasSubstr;

StorageFault faultOfLocking(const std::filesystem::path& folder, std::string* message = nullptr) {
    try {
        DataFolderLock second(folder, DataFolderLock::Wait::No);
    } catch (const StorageError& e) {
        if (message) *message = e.what();
        return e.fault();
    }
    return StorageFault::Other;
}

TEST(DataFolderLockTest, ASecondGameIsRefusedWithTheHoldersProcessUntilTheFirstGoes) {
    test::TempFolder temp;
    {
        StorageSystem first(temp.path(), Durability::Throwaway);
        std::string message;
        EXPECT_EQ(faultOfLocking(temp.path(), &message), StorageFault::InUse);
        EXPECT_THAT(message, HasSubstr("in use by another game (process " + std::to_string(::getpid()) + ")"));
        EXPECT_THROW(StorageSystem(temp.path(), Durability::Throwaway), StorageError) << "the store is never opened twice";
    }
    EXPECT_NO_THROW(DataFolderLock(temp.path(), DataFolderLock::Wait::No)) << "the lock goes with its game";
}

TEST(DataFolderLockTest, ALockFileThatIsALinkIsRefusedAndItsTargetUntouched) {
    test::TempFolder temp;
    const auto target = temp.path() / "precious.txt";
    std::ofstream(target) << "keep me";
    std::filesystem::create_symlink(target, temp.path() / DataFolderLock::kFileName);
    EXPECT_THROW(DataFolderLock(temp.path(), DataFolderLock::Wait::No), StorageError);
    EXPECT_EQ(std::filesystem::file_size(target), 7u);
}

TEST(DataFolderLockTest, AWaitingGameStartsOnceTheHolderLetsGo) {
    test::TempFolder temp;
    auto first = std::make_unique<DataFolderLock>(temp.path(), DataFolderLock::Wait::No);
    auto waiting = std::async(std::launch::async, [&] { DataFolderLock second(temp.path(), DataFolderLock::Wait::Yes); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout) << "it waits";
    first.reset();
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    waiting.get();
}

TEST(DataFolderLockTest, FilesThatAreNotRegularAreRefusedWithoutBlockingOrRemoval) {
    // Each game file in turn is a FIFO: opening the store, appending a line, reading a file or
    // taking the lock says what it is and returns at once; the FIFO stays.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "analytics.jsonl", "talon.lock"}) {
        SCOPED_TRACE(name);
        test::TempFolder temp;
        const auto fifo = temp.path() / name;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        auto attempt = std::async(std::launch::async, [&]() -> std::string {
            try {
                StorageSystem storage(temp.path(), Durability::Throwaway);
                storage.data().appendLine("analytics.jsonl", "{}");
                storage.data().readFile("analytics.jsonl");
            } catch (const StorageError& e) {
                return e.what();
            }
            return "";
        });
        ASSERT_EQ(attempt.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "blocked on the FIFO";
        EXPECT_THAT(attempt.get(), HasSubstr(fifo.string() + ": is a FIFO, not a regular file"));
        struct stat info {};
        ASSERT_EQ(::lstat(fifo.c_str(), &info), 0) << "the FIFO is left where it was";
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

// A game killed inside a picture write leaves the temporary file; the next game on the folder,
// holding its lock, knows no write can be under way and removes it.
TEST(DataFolderLockTest, TheNextGameRemovesTheWritesAKilledOneLeft) {
    test::TempFolder temp;
    std::filesystem::create_directories(temp.path() / "pictures");
    for (const auto& leftover : {temp.path() / ".writing-4242-0", temp.path() / "pictures" / ".writing-4242-7"})
        std::ofstream(leftover) << "half a picture";
    std::ofstream(temp.path() / "pictures" / "kept.png") << "a picture";
    std::filesystem::create_directories(temp.path() / ".writing-folder");
    StorageSystem storage(temp.path(), Durability::Throwaway);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / ".writing-4242-0"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "pictures" / ".writing-4242-7"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "pictures" / "kept.png"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / ".writing-folder")) << "only files the game writes";
}

}  // namespace
}  // namespace talon
