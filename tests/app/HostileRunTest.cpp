// The `talon` command against what a broken device or a careless file does to it: killed at any
// moment, a full or read-only disk, deep and out-of-range scenario values, names used as paths,
// and the content check's own temporary folder.
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageError.h"
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

using nlohmann::json;
using talon::testing_support::TalonRun;

// Wraps `text` in single quotes so that a shell reads it as one word with nothing expanded. A
// quote inside cannot be escaped within single quotes, so it closes the string, adds an escaped
// quote and opens it again: `it's` becomes `'it'\''s'`. Calls may nest: `inPrivateMounts` quotes a
// whole script whose paths are already quoted, and each shell strips one layer.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A scenario on the quest fixture that pays one coin every frame for `seconds` at 50 frames/s,
// so every frame commits.
json payingEveryFrame(int seconds) {
    json steps = json::array();
    // The strict bound keeps the last step short of `until`: for 2 seconds, `f` runs from 1 to 99,
    // so the steps fall at 0.02 to 1.98.
    for (int f = 1; f < seconds * 50; ++f)
        steps.push_back({{"at", f / 50.0}, {"call", "@QuestManager#QuestManager.UpdateScore"}, {"arg", 1}});
    // `Tutorial` is stored as 1 so that the kill test can look for it in the store. The full-disk
    // test erases `coins` from this object before it uses it.
    return {{"start", "GamePlay"}, {"fps", 50}, {"until", seconds}, {"coins", 0}, {"prefs", {{"Tutorial", {{"int", 1}}}}},
            {"steps", steps}};
}

// True when this machine lets a test give a shell a mount namespace of its own (root, or user
// namespaces); the disk tests need it for a small or read-only filesystem of their own.
bool privateMountsWork() {
    // Probed once per process, as the static keeps the answer. The two commands ask different
    // things: the first whether a namespace can be had, the second whether a tmpfs may be mounted
    // in it, since a machine may allow one and refuse the other. The trial mount on /mnt goes away
    // with its namespace.
    static const bool works = std::system("unshare -m --propagation private true >/dev/null 2>&1") == 0 &&
        std::system("unshare -m --propagation private sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt' >/dev/null 2>&1") == 0;
    return works;
}

// Runs `script` in a shell of its own mount namespace; returns its exit status.
int inPrivateMounts(const std::string& script) {
    // Private propagation keeps the script's mounts from showing outside, and they vanish when its
    // last process ends. Whatever a test wants to read afterwards must therefore be written or
    // copied to a folder outside the mount.
    const int status = std::system(("unshare -m --propagation private sh -c " + quoted(script)).c_str());
    // A shell ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostileRunTest, AKilledRunNeverLeavesATornOrRefusedStore) {
    // One data folder serves the trials in turn, so each run after the first starts on whatever
    // the previous kill left there.
    TalonRun talon;
    const auto scenario = talon.folder() / "paying.json";
    std::ofstream(scenario) << payingEveryFrame(60).dump();
    // The fixed seed repeats the same random sequence on each execution of the test. Where a kill
    // lands in the program's work still varies with the machine's speed.
    std::mt19937 random(17);
    // Stays at -1 until a trial finds a stored balance. That steers the growth of the kill window
    // and decides the last check.
    int lastCoins = -1;
    // Kills land anywhere up to this many milliseconds after the start; the bound grows while no
    // kill has come after the first commit, since start-up takes longer in a sanitizer build.
    int latestKillMs = 400;
    // A few dozen kills at moments spread over start-up and play, bounded in time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int trial = 0; trial < 30 && std::chrono::steady_clock::now() < giveUp; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const pid_t child = ::fork();
        // The child becomes the command itself, so the pid killed below is the game's and not a
        // shell's. `execl` returns only when it fails, and `_exit` then leaves without running the
        // test process's own exit handlers in the child.
        if (child == 0) {
            ::execl(TALON_BINARY, TALON_BINARY, "run", scenario.c_str(), "--content", TalonRun::fixture("quest").append("content").c_str(),
                    "--data", talon.dataDir().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Must stop the test here: a failed fork returns -1, and `kill(-1, SIGKILL)` would go to
        // each process this user may signal.
        ASSERT_GT(child, 0);
        // SIGKILL cannot be caught, so the run gets no chance to flush or close anything: the
        // store must hold up from what was already written.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, latestKillMs)(random)));
        ::kill(child, SIGKILL);
        // Waiting does more than reap the child: once it returns, the process has ended and its
        // file locks are released, so the open below does not compete with it.
        int status = 0;
        ::waitpid(child, &status, 0);

        // The store opens (nothing refused, nothing torn) and holds a balance a frame wrote.
        std::unique_ptr<talon::PreferencesStore> store;
        // An assertion that ends the test, because after a throw `store` would still be null and
        // the lines below use it.
        ASSERT_NO_THROW(store = talon::PreferencesStore::open(talon.dataDir() / "prefs.db"));
        // A missing key is a fair result: the kill came before the first balance was committed.
        if (store->hasKey("currency.coins")) {
            const int coins = store->getInt("currency.coins");
            EXPECT_GE(coins, 0);
            // The scenario pays one coin in each of 2999 steps (60 * 50 - 1), so a balance above
            // 3000 could not have come from play.
            EXPECT_LE(coins, 60 * 50);
            lastCoins = coins;
        } else if (lastCoins < 0) {
            // Doubles from 400 through 800, 1600, 3200 and 6400 to the cap of 8000, and stops
            // growing as soon as one trial has seen a balance.
            latestKillMs = std::min(latestKillMs * 2, 8000);
        }
        // Either the value the scenario set or no key at all, which reads as 0. Any other number
        // means a damaged entry.
        EXPECT_EQ(store->getInt("Tutorial"), store->hasKey("Tutorial") ? 1 : 0);
    }
    // Without this the test could pass on empty stores alone, with the balance checks never
    // reached.
    EXPECT_GE(lastCoins, 0) << "no kill landed after the first commit";
}

TEST(HostileRunTest, AFullDiskIsReportedOnceWithItsOwnStatusAndTheEndRecord) {
    if (!privateMountsWork()) GTEST_SKIP() << "no private mounts on this machine";
    TalonRun talon;
    // `disk` is only the mount point: the files of the small filesystem are visible inside the
    // script's namespace alone. `saved` lies outside it and receives the copy that the last checks
    // open.
    const auto disk = talon.folder() / "disk";
    const auto saved = talon.folder() / "saved";
    std::filesystem::create_directories(disk);
    std::filesystem::create_directories(saved);
    const std::string content = (TalonRun::fixture("quest") / "content").string();
    std::ofstream(talon.folder() / "first.json")
        << json{{"start", "GamePlay"}, {"until", 0.5}, {"coins", 250}, {"prefs", {{"keep", {{"int", 7}}}}}}.dump();
    // The second run stores a value larger than the space left, and keeps paying every frame.
    json second = payingEveryFrame(2);
    // With no `coins` of its own, the second run carries on from the balance the first one stored,
    // which is why the end record must show more than 250.
    second.erase("coins");
    // 300 KiB cannot fit: the filesystem has 1024 KiB and the script fills 860 of them, which
    // leaves at most 164 even before the first run's files are counted.
    second["prefs"]["big"] = {{"string", std::string(300 * 1024, 'b')}};
    std::ofstream(talon.folder() / "second.json") << second.dump();

    const std::string talonCmd = quoted(TALON_BINARY);
    const std::string d = quoted(disk.string());
    // Set-up failures exit with 90 or 91, so they cannot be mistaken for the command's own status.
    // That status is kept in `status` before `cp` overwrites `$?`. The pattern `prefs.db*` also
    // takes the files beside the database, such as its write-ahead log, which may hold committed
    // data not yet moved into it.
    const std::string script = "mount -t tmpfs -o size=1m tmpfs " + d + " || exit 90; " + talonCmd + " run " +
        quoted((talon.folder() / "first.json").string()) + " --content " + quoted(content) + " --data " + d +
        " >/dev/null 2>&1 || exit 91; " + "dd if=/dev/zero of=" + d + "/fill bs=1k count=860 2>/dev/null; " + talonCmd + " run " +
        quoted((talon.folder() / "second.json").string()) + " --content " + quoted(content) + " --data " + d + " --trace " +
        quoted((talon.folder() / "trace.jsonl").string()) + " 2>" + quoted((talon.folder() / "stderr.txt").string()) + "; status=$?; cp " +
        d + "/prefs.db* " + quoted(saved.string()) + "; exit $status";
    const int status = inPrivateMounts(script);
    std::ifstream errIn(talon.folder() / "stderr.txt");
    const std::string stderrText{std::istreambuf_iterator<char>(errIn), {}};
    EXPECT_EQ(status, 4) << "the exit status of a full disk\n" << stderrText;
    EXPECT_NE(stderrText.find("disk is full"), std::string::npos) << stderrText;
    // The cause must be named as lack of space, not passed on as a general failure of the device.
    EXPECT_EQ(stderrText.find("input/output error"), std::string::npos) << stderrText;

    const auto trace = talon::testing_support::readTrace(talon.folder() / "trace.jsonl");
    int fullLines = 0;
    bool ended = false;
    for (const auto& r : trace) {
        if (r["type"] == "log" && r["text"].get<std::string>().find("disk is full") != std::string::npos) ++fullLines;
        // A balance above 250 shows that payments went on counting in the run although the disk
        // took no more.
        if (r["type"] == "end") ended = r["coins"].get<int>() > 250;
    }
    EXPECT_EQ(fullLines, 1) << "one line, not one per frame";
    EXPECT_TRUE(ended) << "the end record is written, with the run's balance";

    // What the first run stored is still there.
    auto store = talon::PreferencesStore::open(saved / "prefs.db");
    EXPECT_EQ(store->getInt("keep"), 7);
    // At least, not exactly: payments of the second run may have been committed before the space
    // ran out.
    EXPECT_GE(store->getInt("currency.coins"), 250);
}

TEST(HostileRunTest, AReadOnlyStoreSaysSo) {
    if (!privateMountsWork()) GTEST_SKIP() << "no private mounts on this machine";
    TalonRun talon;
    const auto disk = talon.folder() / "disk";
    std::filesystem::create_directories(disk);
    std::ofstream(talon.folder() / "s.json") << json{{"start", "GamePlay"}, {"until", 0.2}, {"coins", 5}}.dump();
    const std::string d = quoted(disk.string());
    const std::string run = quoted(TALON_BINARY) + " run " + quoted((talon.folder() / "s.json").string()) + " --content " +
        quoted((TalonRun::fixture("quest") / "content").string()) + " --data " + d;
    // The first run creates the store while the filesystem can still be written, so the second
    // meets an existing store that it can read but not change. The codes 90 to 92 mark a failed
    // set-up step; otherwise the script ends with the second run's status.
    const std::string script = "mount -t tmpfs -o size=1m tmpfs " + d + " || exit 90; " + run +
        " >/dev/null 2>&1 || exit 91; mount -o remount,ro " + d + " || exit 92; " + run + " 2>" +
        quoted((talon.folder() / "stderr.txt").string());
    EXPECT_EQ(inPrivateMounts(script), 2);
    std::ifstream errIn(talon.folder() / "stderr.txt");
    const std::string text{std::istreambuf_iterator<char>(errIn), {}};
    EXPECT_NE(text.find("is read-only"), std::string::npos) << text;
    // A store that is merely read-only must not be reported as a damaged one.
    EXPECT_EQ(text.find("integrity check"), std::string::npos) << text;
}

TEST(HostileRunTest, DeepOrOutOfRangeScenariosAreRefusedWithTheirPlace) {
    TalonRun talon;
    // The brackets are balanced, so the text is well-formed JSON and depth is the only thing to
    // object to.
    const std::string deep =
        "{\"steps\": [{\"at\": 1, \"set\": \"A#B.c\", \"value\": " + std::string(200000, '[') + std::string(200000, ']') + "}]}";
    struct Case {
        std::string name, text, expected;
    };
    // Three of the numbers lie just above 2^32 and would look ordinary if cut to 32 bits:
    // 4294967346 would become 50, 4294968296 would become 1000 and 4294967297 would become 1. They
    // must be refused by their full value. 1e308 still fits a double, so it takes the range check
    // to stop it.
    const std::vector<Case> cases = {
        {"deep.json", deep, "deep.json: nested deeper than 64 levels"},
        {"fps.json", R"({"fps": 4294967346})", "/fps: expected frames per second, 1 to 1000"},
        {"coins.json", R"({"coins": 4294968296})", "/coins: expected a whole number"},
        {"until.json", R"({"until": 1e308})", "/until: expected seconds above 0, at most 86400"},
        {"pref.json", R"({"prefs": {"Nest": {"int": 4294967297}}})", "/prefs/Nest/int: expected an int from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(talon.folder() / c.name) << c.text;
        EXPECT_EQ(talon.run(talon.folder() / c.name, TalonRun::fixture("quest") / "content"), 2);
        EXPECT_NE(talon.stderrText().find(c.expected), std::string::npos) << talon.stderrText();
        // The bound matters most for deep.json, whose value alone is 400,000 characters.
        EXPECT_LT(talon.stderrText().size(), 600u) << "a short message, never the value whole";
    }
}

// A step naming a path of 100,000 bytes says so in a short line on stderr, in the trace and in
// the summary, with the value's size.
TEST(HostileRunTest, StepErrorsEchoAShortExcerptOfTheirValue) {
    TalonRun talon;
    const std::string huge(100000, 'p');
    // The long text stands in a different place each time: the object of a click, a move and a
    // call, the method name of a call, and a preference and a plain path to inspect.
    const std::vector<json> steps = {
        {{"at", 0.1}, {"click", huge}},
        {{"at", 0.1}, {"move", huge}, {"position", {0, 0, 0}}},
        {{"at", 0.1}, {"call", huge + "#T.m"}},
        {{"at", 0.1}, {"call", "@QuestManager#QuestManager." + huge}},
        {{"at", 0.1}, {"inspect", {"pref:" + huge}}},
        {{"at", 0.1}, {"inspect", {huge}}},
    };
    for (const json& step : steps) {
        SCOPED_TRACE(step.dump().substr(0, 40));
        std::ofstream(talon.folder() / "s.json") << json{{"start", "GamePlay"}, {"until", 0.2}, {"steps", {step}}}.dump();
        // Status 1, not 2: the scenario itself is accepted and the run fails at the step.
        EXPECT_EQ(talon.run(talon.folder() / "s.json", TalonRun::fixture("quest") / "content"), 1);
        // The search stops at the leading digits because the size differs a little with the text
        // around the long part: 100000 bytes alone, 100005 with `pref:` in front.
        EXPECT_NE(talon.stderrText().find("\u2026 (1000"), std::string::npos)
            << "an excerpt with its size: " << talon.stderrText().substr(0, 300);
        EXPECT_LT(talon.stderrText().size(), 600u);
        EXPECT_LT(talon.stdoutText().size(), 4000u) << "the summary";
        for (const auto& error : talon.records("error")) EXPECT_LT(error.dump().size(), 600u);
    }
}

TEST(HostileRunTest, SettingsErrorsNameTheirFileAndEchoAShortPrefix) {
    TalonRun talon;
    std::ofstream(talon.folder() / "s.json") << R"({"until": 0.1})";
    const auto settings = talon.folder() / "my-settings.json";
    // A value of 1 MiB where the settings expect something else, so a message that repeated it
    // whole would break the size limit below.
    std::ofstream(settings) << json{{"ads_sandbox", {{"admob", {{"fill", std::string(1 << 20, 'q')}}}}}}.dump();
    EXPECT_EQ(talon.run(talon.folder() / "s.json", TalonRun::fixture("ads") / "content", {"--settings", settings.string()}), 2);
    EXPECT_NE(talon.stderrText().find(settings.string() + ": /ads_sandbox/admob/fill: expected"), std::string::npos)
        << talon.stderrText().substr(0, 400);
    EXPECT_LT(talon.stderrText().size(), 600u);

    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {
             Case{R"({"http": {"max_body_bytes": -1}})", "/http/max_body_bytes: expected a whole number from 1 to"},
             Case{R"({"png": {"max_pixels": 1e20}})", "/png/max_pixels: expected a whole number from 1 to 268435456, got 1e+20"},
             Case{R"({"http": {"max_running": 2.5}})", "/http/max_running: expected a whole number from 1 to 64, got 2.5"},
             Case{R"({"wall_clock": {"utc_offset_minutes": 0.5}})", "/wall_clock/utc_offset_minutes: expected a whole number, got 0.5"},
             // A NUL would cut ".xml" off the document's address, so that another file is read.
             Case{R"({"package_id": "../settings.json\u0000"})", "/package_id: expected text without control characters"},
             Case{R"({"ads_config_base_url": "file:content/\nads/"})", "/ads_config_base_url: expected text without control characters"},
         }) {
        SCOPED_TRACE(c.text);
        std::ofstream(settings) << c.text;
        EXPECT_EQ(talon.run(talon.folder() / "s.json", TalonRun::fixture("ads") / "content", {"--settings", settings.string()}), 2);
        EXPECT_NE(talon.stderrText().find(c.expected), std::string::npos) << talon.stderrText();
    }
}

// Runs `talon ARGS` through the shell; returns the exit status and fills `out` and `err`.
int talonShell(const TalonRun& talon, const std::string& args, std::string& out, std::string& err) {
    // The two files are reused by each call in the same test folder. `args` goes to the shell as
    // it is, so callers quote their own paths.
    const auto outFile = talon.folder() / "shell-out.txt";
    const auto errFile = talon.folder() / "shell-err.txt";
    const int raw =
        std::system((quoted(TALON_BINARY) + " " + args + " >" + quoted(outFile.string()) + " 2>" + quoted(errFile.string())).c_str());
    std::ifstream outIn(outFile), errIn(errFile);
    // `assign` replaces the old content, so a test may pass the same strings to several calls.
    out.assign(std::istreambuf_iterator<char>(outIn), {});
    err.assign(std::istreambuf_iterator<char>(errIn), {});
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(HostileRunTest, ATraceThatCannotBeWrittenFailsTheRunAndIsNotNamedAsWritten) {
    TalonRun talon;
    std::ofstream(talon.folder() / "s.json") << json{{"start", "GamePlay"}, {"until", 1}, {"coins", 5}}.dump();
    std::string out, err;
    const std::string content = quoted((TalonRun::fixture("quest") / "content").string());
    // /dev/full can be opened, but writes to it fail for lack of space, so the error comes while
    // the trace is written and not when it is opened.
    EXPECT_EQ(
        talonShell(talon, "run " + quoted((talon.folder() / "s.json").string()) + " --content " + content + " --trace /dev/full", out, err),
        6);
    EXPECT_NE(err.find("/dev/full: the trace could not be written in full (No space left on device)"), std::string::npos) << err;
    EXPECT_NE(out.find("trace: /dev/full (not written in full"), std::string::npos) << out;
    EXPECT_EQ(
        talonShell(talon, "run " + quoted((talon.folder() / "s.json").string()) + " --content " + content + " --trace /dev/null", out, err),
        0)
        << "a device that takes the trace is fine";
}

TEST(HostileRunTest, PlayRefusesABadRecordingOrWindowSizeBeforeItPlays) {
    TalonRun talon;
    std::ofstream(talon.folder() / "taken.json") << "{}";
    std::filesystem::create_directories(talon.folder() / "folder");
    struct Case {
        std::string option, expected;
    };
    // The recording cases cover a missing parent folder, an existing file, a folder and a device.
    // In the last size case the text is 100,000 digits plus `x720`, hence the 100004 bytes in the
    // message.
    const std::vector<Case> cases = {
        {"--record " + quoted((talon.folder() / "missing" / "r.json").string()), "missing does not exist"},
        {"--record " + quoted((talon.folder() / "taken.json").string()), "exists; a recording never replaces a file"},
        {"--record " + quoted((talon.folder() / "folder").string()), "exists and is not a regular file"},
        {"--record /dev/full", "exists and is not a regular file"},
        {"--size 100000x100000", "--size: expected WIDTHxHEIGHT in pixels, each from 64 to 16384, got \"100000x100000\""},
        {"--size 1280x720junk", "got \"1280x720junk\""},
        {"--size 1280x", "got \"1280x\""},
        {"--size " + std::string(100000, '9') + "x720", "(100004 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.substr(0, 80));
        std::string out, err;
        EXPECT_EQ(talonShell(talon, "play --headless --data " + quoted(talon.dataDir().string()) + " " + c.option, out, err), 2);
        EXPECT_NE(err.find(c.expected), std::string::npos) << err.substr(0, 400);
        // Holds for the 100,004-byte size too, so the message can quote only part of it.
        EXPECT_LT(err.size(), 400u);
        EXPECT_TRUE(out.empty()) << "nothing played";
    }
    // Two bytes are the `{}` written at the start.
    EXPECT_EQ(std::filesystem::file_size(talon.folder() / "taken.json"), 2u) << "the file is left as it was";
}

TEST(HostileRunTest, TheContentCheckLeavesNoTemporaryFolderBehind) {
    TalonRun talon;
    // TMPDIR points the command at an empty folder of the test's own, so anything left behind
    // shows up and other programs' temporary files cannot disturb the check.
    const auto tmp = talon.folder() / "tmp";
    std::filesystem::create_directories(tmp);
    const auto bad = talon.folder() / "bad";
    std::filesystem::create_directories(bad);
    std::ofstream(bad / "build.json") << R"({"scenes": ["GamePlay", "../../../etc/passwd"]})";
    std::ofstream(bad / "settings.json") << "{}";
    // The bad content must come last: each pass overwrites out.txt, and the message checked after
    // the loop is the one from the final pass.
    for (const auto& [content, status] :
         std::vector<std::pair<std::filesystem::path, int>>{{TalonRun::fixture("quest") / "content", 0}, {bad, 2}}) {
        SCOPED_TRACE(content.string());
        const std::string cmd = "TMPDIR=" + quoted(tmp.string()) + " " + quoted(TALON_BINARY) + " check --content " +
            quoted(content.string()) + " >" + quoted((talon.folder() / "out.txt").string()) + " 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, status);
        // Checked after both passes, so the folder must go when the check finds errors as well as
        // when it succeeds.
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the private folder is removed";
    }
    std::ifstream in(talon.folder() / "out.txt");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Scenes are counted from 0, so `/scenes/1` is the second entry; `GamePlay` before it has an
    // acceptable name.
    EXPECT_NE(text.find("build.json: /scenes/1: \"../../../etc/passwd\" is not a scene name (it starts with a dot)"), std::string::npos)
        << text;
}

}  // namespace
