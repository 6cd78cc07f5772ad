// The `talon` command and its data folder: one game at a time, and what a kill leaves behind.
#include "platform/storage/DataFolderLock.h"
#include "tests/support/TalonRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using nlohmann::json;
using talon::testing_support::TalonRun;
using ::testing::HasSubstr;

// Starts `talon ARGS` in a child of its own, output discarded; returns its process id.
pid_t startTalon(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(TALON_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(TALON_BINARY, argv.data());
        ::_exit(127);
    }
    return child;
}

int waitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A run on the quest fixture that lasts long enough to be caught holding its folder.
std::filesystem::path longRun(const TalonRun& talon) {
    auto file = talon.folder() / "long.json";
    std::ofstream(file) << json{{"start", "GamePlay"}, {"fps", 10}, {"until", 86400}}.dump();
    return file;
}

TEST(DataFolderRunTest, ASecondGameOnAFolderSaysWhoHoldsItAndExitsWithItsOwnStatus) {
    TalonRun talon;
    const std::string content = (TalonRun::fixture("quest") / "content").string();
    const pid_t first = startTalon({"run", longRun(talon).string(), "--content", content, "--data", talon.dataDir().string()});
    // The first game holds the folder once its lock file names it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (talon::DataFolderLock::holderOf(talon.dataDir()) != first && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    std::ofstream(talon.folder() / "short.json") << json{{"start", "GamePlay"}, {"until", 0.2}, {"coins", 7}}.dump();
    const auto earlierTrace = talon.folder() / "earlier.jsonl";
    std::ofstream(earlierTrace) << "{}\n";
    const auto err = talon.folder() / "second-err.txt";
    const int raw =
        std::system(("'" + std::string(TALON_BINARY) + "' run '" + (talon.folder() / "short.json").string() + "' --content '" + content +
                     "' --data '" + talon.dataDir().string() + "' --trace '" + earlierTrace.string() + "' 2>'" + err.string() + "'")
                        .c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 5);
    std::ifstream errIn(err);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(errIn), {}),
                HasSubstr("is in use by another game (process " + std::to_string(first) + ")"));
    EXPECT_EQ(std::filesystem::file_size(earlierTrace), 3u) << "nothing ran, and an earlier trace is left as it was";

    // Asked to wait, the second game starts once the first has gone (killed: the system lets go).
    const pid_t waiting = startTalon(
        {"run", (talon.folder() / "short.json").string(), "--content", content, "--data", talon.dataDir().string(), "--wait-for-data"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(::waitpid(waiting, nullptr, WNOHANG), 0) << "it waits while the first game runs";
    ::kill(first, SIGKILL);
    waitFor(first);
    EXPECT_EQ(waitFor(waiting), 0);
}

// `talon reset` beside a game that holds the folder: refused as a second game is, with nothing
// deleted; once the game is gone the reset takes the folder, its lock file included.
TEST(DataFolderRunTest, AResetWhileAGameHoldsTheFolderDeletesNothing) {
    TalonRun talon;
    const pid_t game = startTalon({"run", longRun(talon).string(), "--content", (TalonRun::fixture("quest") / "content").string(), "--data",
                                   talon.dataDir().string()});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (talon::DataFolderLock::holderOf(talon.dataDir()) != game && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto before = std::filesystem::file_size(talon.dataDir() / "prefs.db");

    const auto err = talon.folder() / "reset-err.txt";
    const std::string reset = "'" + std::string(TALON_BINARY) + "' reset --yes --data '" + talon.dataDir().string() + "' >/dev/null";
    const int raw = std::system((reset + " 2>'" + err.string() + "'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 5);
    std::ifstream errIn(err);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(errIn), {}),
                HasSubstr("is in use by another game (process " + std::to_string(game) + "); nothing deleted"));
    EXPECT_EQ(std::filesystem::file_size(talon.dataDir() / "prefs.db"), before);
    EXPECT_EQ(talon::DataFolderLock::holderOf(talon.dataDir()), game) << "the game's lock is left as it was";

    ::kill(game, SIGKILL);
    waitFor(game);
    EXPECT_EQ(WEXITSTATUS(std::system((reset + " 2>/dev/null").c_str())), 0);
    EXPECT_FALSE(std::filesystem::exists(talon.dataDir()));
}

// FIFOs in place of the game's files, as a careless script or an attacker may leave them: the
// run ends at once with what is wrong, or goes on without the file, and never waits.
TEST(DataFolderRunTest, AFifoInTheDataFolderNeverHoldsARun) {
    TalonRun talon;
    std::ofstream(talon.folder() / "s.json") << json{{"start", "GamePlay"}, {"until", 0.5}}.dump();
    for (const auto& [name, status] :
         std::vector<std::pair<std::string, int>>{{"prefs.db", 2}, {"prefs.db-wal", 2}, {"analytics.jsonl", 0}}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(talon.dataDir());
        std::filesystem::create_directories(talon.dataDir());
        ASSERT_EQ(::mkfifo((talon.dataDir() / name).c_str(), 0644), 0);
        const int raw = std::system(("timeout 60 '" + std::string(TALON_BINARY) + "' run '" + (talon.folder() / "s.json").string() +
                                     "' --content '" + (TalonRun::fixture("quest") / "content").string() + "' --data '" +
                                     talon.dataDir().string() + "' >/dev/null 2>'" + (talon.folder() / "err.txt").string() + "'")
                                        .c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, status) << "124: it hung";
        if (status != 0) {
            std::ifstream in(talon.folder() / "err.txt");
            EXPECT_THAT(std::string(std::istreambuf_iterator<char>(in), {}), HasSubstr(name + ": is a FIFO, not a regular file"));
        }
        EXPECT_TRUE(std::filesystem::exists(talon.dataDir() / name)) << "left where it was";
    }
}

// `talon check` killed with -9 leaves its private folder (and so does a killed `run`); the next
// check removes what no live game holds, and nothing else.
TEST(DataFolderRunTest, TheNextCommandRemovesTheFoldersOfKilledOnes) {
    TalonRun talon;
    const auto tmp = talon.folder() / "tmp";
    const auto killed = tmp / "talon-check-Ab1234";
    const auto neverLocked = tmp / "talon-check-Cd5678";
    const auto live = tmp / "talon-check-Ef9012";
    const auto other = tmp / "talon-checker-Gh3456";
    for (const auto& folder : {killed, neverLocked, live, other}) {
        std::filesystem::create_directories(folder / "pictures");
        std::ofstream(folder / "prefs.db") << "left";
    }
    std::ofstream(killed / talon::DataFolderLock::kFileName) << "4242\n";
    std::filesystem::last_write_time(neverLocked, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    talon::DataFolderLock held(live, talon::DataFolderLock::Wait::No);

    const std::string cmd = "TMPDIR='" + tmp.string() + "' '" + TALON_BINARY + "' check --content '" +
        (TalonRun::fixture("quest") / "content").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_FALSE(std::filesystem::exists(neverLocked));
    EXPECT_TRUE(std::filesystem::exists(live / "prefs.db")) << "a folder a live game holds stays";
    EXPECT_TRUE(std::filesystem::exists(other)) << "only the command's own names";
}

}  // namespace
