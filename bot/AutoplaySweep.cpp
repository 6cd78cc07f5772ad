/*
 * Plans a set of bot runs, one per quest and seed, then either starts them as child processes or
 * writes them out as shell commands. Both ways take their sequence from order(), which reads the
 * wall times saved by earlier sweeps. run() keeps a limited number of children alive, times each
 * one, judges it by the result file it leaves, and saves the times for the next sweep. The name
 * built from quest and seed ties together a run's result file, scenario file and saved time.
 */
#include "bot/AutoplaySweep.h"

#include "bot/QuestRun.h"
#include "platform/core/Excerpt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare environ; run() passes it on so that each child
// inherits this process's environment.
extern char** environ;

namespace talon {
namespace {

// A shell takes everything between single quotes literally except the quote itself, so each quote
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Quest 7 with seed 3 gives quest-07-seed-3. The name is also the key in the saved times, so a
// change to its form leaves the earlier times unmatched.
std::string runName(int quest, std::uint32_t seed) {
    char name[64];
    std::snprintf(name, sizeof name, "quest-%02d-seed-%u", quest, seed);
    return name;
}

// Written beside the report, outside runs/, which each sweep clears.
std::filesystem::path timesFile(const std::filesystem::path& reportDir) { return reportDir / "run-times.json"; }

void writeTimes(const std::filesystem::path& reportDir, const std::map<std::string, double>& times) {
    const std::filesystem::path file = timesFile(reportDir);
    // The times go to a neighbouring file that then takes the real name, so a process stopped in
    // the middle of writing leaves the earlier times in place. The inner scope closes the stream
    // before the rename.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << nlohmann::json(times).dump(1) << '\n';
        if (!out) throw std::runtime_error(partial.string() + ": cannot be written");
    }
    std::filesystem::rename(partial, file);
}

}  // namespace

Wallet AutoplaySweep::walletAt(int quest) const {
    if (wallets.empty()) return {};
    // With five wallets, quest 7 is clamped to index 4 and a negative quest to 0. The empty list
    // is caught first, as its upper bound would be -1.
    return wallets[static_cast<std::size_t>(std::clamp(quest, 0, static_cast<int>(wallets.size()) - 1))];
}

std::filesystem::path AutoplaySweep::resultFile(int quest, std::uint32_t seed) const {
    return reportDir / "runs" / (runName(quest, seed) + ".json");
}

std::string AutoplaySweep::command(int quest, std::uint32_t seed) const {
    // These options match the argv that run() builds, so a new option belongs in both places. The
    // time limit loses its fraction: 240.9 is passed as 240.
    return quoted(talon.string()) + " autoplay --quest " + std::to_string(quest) + " --seed " + std::to_string(seed) + " --time-limit " +
        std::to_string(static_cast<int>(timeLimit)) + " --coins " + std::to_string(walletAt(quest).coins) + " --charges " +
        std::to_string(walletAt(quest).charges) + " --content " + quoted(contentDir.string()) + " --result " +
        quoted(resultFile(quest, seed).string()) + " --failure-scenario " +
        quoted((reportDir / "scenarios" / (runName(quest, seed) + ".json")).string());
}

std::vector<std::string> AutoplaySweep::commands() const {
    std::vector<std::string> out;
    for (const Run& r : order()) out.push_back(command(r.quest, r.seed));
    return out;
}

std::map<std::string, double> AutoplaySweep::lastTimes() const {
    const std::filesystem::path file = timesFile(reportDir);
    std::ifstream in(file);
    if (!in) return {};
    // One entry that is not a number discards the whole file, including the times already read. A
    // file that cannot be opened gives the empty map above without a message.
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        if (!json.is_object()) throw std::runtime_error("expected an object of run names and seconds");
        std::map<std::string, double> times;
        for (const auto& [name, seconds] : json.items()) {
            if (!seconds.is_number()) throw std::runtime_error("\"" + name + "\" must be a number of seconds");
            times[name] = seconds.get<double>();
        }
        return times;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "autoplay: %s: %s; the runs start in quest order\n", file.string().c_str(), e.what());
        return {};
    }
}

std::vector<AutoplaySweep::Run> AutoplaySweep::order() const {
    const std::map<std::string, double> times = lastTimes();
    struct Timed {
        Run run;
        double seconds;  // negative: not known
    };
    std::vector<Timed> runs;
    std::map<int, double> longestOfQuest;
    for (int q = firstQuest; q <= lastQuest; ++q)
        for (int s = 0; s < seeds; ++s) {
            const Run run{q, firstSeed + static_cast<std::uint32_t>(s)};
            const auto known = times.find(runName(run.quest, run.seed));
            runs.push_back({run, known == times.end() ? -1.0 : known->second});
            if (known != times.end()) longestOfQuest[q] = std::max(longestOfQuest[q], known->second);
        }
    // A second pass, because a quest's longest time is known only once its seeds have been looked
    // up. If seeds 1 and 2 took 40 s and 55 s and seed 3 has no time, seed 3 is planned as 55 s.
    for (Timed& t : runs)
        if (t.seconds < 0)
            if (const auto quest = longestOfQuest.find(t.run.quest); quest != longestOfQuest.end()) t.seconds = quest->second;
    const auto key = [](const Timed& t) { return t.seconds < 0 ? std::numeric_limits<double>::infinity() : t.seconds; };
    // Unknown times compare as infinity and so come first; the stable sort keeps equal keys in the
    // quest and seed order they were added in.
    std::stable_sort(runs.begin(), runs.end(), [&](const Timed& a, const Timed& b) { return key(a) > key(b); });
    std::vector<Run> out;
    out.reserve(runs.size());
    for (const Timed& t : runs) out.push_back(t.run);
    return out;
}

// A jobs file holds one shell command a line: a line break in a path would split its command
// in two and have the shell run the second half, so no control character may reach one.
void requirePlainPath(const std::filesystem::path& path, const char* option) {
    const std::string text = path.string();
    // Without the cast, the bytes of a non-ASCII character could be negative where char is signed,
    // and would count as control characters.
    const auto control = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (control == text.end()) return;
    const auto at = static_cast<std::size_t>(control - text.begin());
    throw std::runtime_error(std::string(option) + ": the path holds a control character (" + excerpt(std::string(1, *control)) +
                             ") after \"" + excerpt(text.substr(at > 40 ? at - 40 : 0, std::min<std::size_t>(at, 40))) +
                             "\", which a jobs file cannot carry; choose another path");
}

void AutoplaySweep::writeJobsFile(const std::filesystem::path& file) const {
    // The paths are checked before a folder is made or the jobs file is truncated, so a refused
    // path leaves the disk as it was.
    requirePlainPath(reportDir, "--report");
    requirePlainPath(contentDir, "--content");
    requirePlainPath(talon, "the talon program's path");
    std::filesystem::create_directories(reportDir / "runs");
    std::filesystem::create_directories(reportDir / "scenarios");
    std::ofstream out(file, std::ios::trunc);
    for (const auto& c : commands()) out << c << '\n';
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

int AutoplaySweep::run(int jobs) const {
    namespace fs = std::filesystem;
    fs::create_directories(reportDir / "runs");
    fs::create_directories(reportDir / "scenarios");
    using Clock = std::chrono::steady_clock;
    struct Job {
        Run run;
        Clock::time_point started;
    };
    const std::vector<Run> pending = order();
    std::map<std::string, double> times = lastTimes();
    const std::size_t total = pending.size();
    std::size_t next = 0, done = 0, failed = 0, lost = 0;
    std::map<pid_t, Job> running;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto started = std::chrono::steady_clock::now();

    auto progress = [&] {
        if (!terminal) return;
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Assumes the remaining runs finish at the average pace so far: 10 of 30 done after 60 s
        // leaves 120 s, shown as 02:00.
        const double left = done == 0 ? 0 : spent / static_cast<double>(done) * static_cast<double>(total - done);
        std::fprintf(stderr, "\rautoplay: %zu/%zu runs, %zu failed, %02d:%02d left ", done, total, failed, static_cast<int>(left) / 60,
                     static_cast<int>(left) % 60);
        std::fflush(stderr);
    };
    progress();
    while (done < total) {
        // Tops the children up to the limit before each wait; a jobs value below 1 counts as 1,
        // since otherwise nothing would start.
        while (next < total && running.size() < static_cast<std::size_t>(std::max(1, jobs))) {
            const Run job = pending[next++];
            const std::string quest = std::to_string(job.quest), seed = std::to_string(job.seed);
            const std::string limit = std::to_string(static_cast<int>(timeLimit));
            const std::string result = resultFile(job.quest, job.seed).string();
            const std::string scenario = (reportDir / "scenarios" / (runName(job.quest, job.seed) + ".json")).string();
            const std::string exe = talon.string(), content = contentDir.string();
            const std::string coins = std::to_string(walletAt(job.quest).coins), charges = std::to_string(walletAt(job.quest).charges);
            // The array holds pointers into the strings above, which must therefore outlive the
            // spawn call; the closing null marks its end.
            std::vector<const char*> argv{exe.c_str(),    "autoplay",           "--quest",        quest.c_str(),   "--seed",
                                          seed.c_str(),   "--time-limit",       limit.c_str(),    "--coins",       coins.c_str(),
                                          "--charges",    charges.c_str(),      "--content",      content.c_str(), "--result",
                                          result.c_str(), "--failure-scenario", scenario.c_str(), nullptr};
            pid_t pid = 0;
            if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char* const*>(argv.data()), environ) != 0)
                throw std::runtime_error("cannot start " + exe);
            running[pid] = {job, Clock::now()};
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const Run job = it->second.run;
        times[runName(job.quest, job.seed)] = std::chrono::duration<double>(Clock::now() - it->second.started).count();
        running.erase(it);
        ++done;
        // The result file decides, not the exit status: one that is absent or cannot be parsed
        // counts as both failed and lost, while a readable result that was not completed counts as
        // failed alone.
        try {
            std::ifstream in(resultFile(job.quest, job.seed));
            if (!QuestRun::fromJson(nlohmann::json::parse(in)).completed()) ++failed;
        } catch (const std::exception&) {
            ++failed;
            ++lost;
        }
        progress();
    }
    if (terminal) std::fprintf(stderr, "\n");
    writeTimes(reportDir, times);
    return static_cast<int>(lost);
}

}  // namespace talon
