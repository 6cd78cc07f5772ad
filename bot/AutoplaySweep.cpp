#include "bot/AutoplaySweep.h"

#include "bot/QuestRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace talon {
namespace {

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string runName(int quest, std::uint32_t seed) {
    char name[64];
    std::snprintf(name, sizeof name, "quest-%02d-seed-%u", quest, seed);
    return name;
}

}  // namespace

Wallet AutoplaySweep::walletAt(int quest) const {
    if (wallets.empty()) return {};
    return wallets[static_cast<std::size_t>(std::clamp(quest, 0, static_cast<int>(wallets.size()) - 1))];
}

std::filesystem::path AutoplaySweep::resultFile(int quest, std::uint32_t seed) const {
    return reportDir / "runs" / (runName(quest, seed) + ".json");
}

std::string AutoplaySweep::command(int quest, std::uint32_t seed) const {
    return quoted(talon.string()) + " autoplay --quest " + std::to_string(quest) + " --seed " + std::to_string(seed) + " --time-limit " +
        std::to_string(static_cast<int>(timeLimit)) + " --coins " + std::to_string(walletAt(quest).coins) + " --charges " +
        std::to_string(walletAt(quest).charges) + " --content " + quoted(contentDir.string()) + " --result " +
        quoted(resultFile(quest, seed).string()) + " --failure-scenario " +
        quoted((reportDir / "scenarios" / (runName(quest, seed) + ".json")).string());
}

std::vector<std::string> AutoplaySweep::commands() const {
    std::vector<std::string> out;
    for (int q = firstQuest; q <= lastQuest; ++q)
        for (int s = 0; s < seeds; ++s) out.push_back(command(q, firstSeed + static_cast<std::uint32_t>(s)));
    return out;
}

void AutoplaySweep::writeJobsFile(const std::filesystem::path& file) const {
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
    struct Job {
        int quest;
        std::uint32_t seed;
    };
    std::vector<Job> pending;
    for (int q = firstQuest; q <= lastQuest; ++q)
        for (int s = 0; s < seeds; ++s) pending.push_back({q, firstSeed + static_cast<std::uint32_t>(s)});
    const std::size_t total = pending.size();
    std::size_t next = 0, done = 0, failed = 0, lost = 0;
    std::map<pid_t, Job> running;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto started = std::chrono::steady_clock::now();

    auto progress = [&] {
        if (!terminal) return;
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double left = done == 0 ? 0 : spent / static_cast<double>(done) * static_cast<double>(total - done);
        std::fprintf(stderr, "\rautoplay: %zu/%zu runs, %zu failed, %02d:%02d left ", done, total, failed, static_cast<int>(left) / 60,
                     static_cast<int>(left) % 60);
        std::fflush(stderr);
    };
    progress();
    while (done < total) {
        while (next < total && running.size() < static_cast<std::size_t>(std::max(1, jobs))) {
            const Job job = pending[next++];
            const std::string quest = std::to_string(job.quest), seed = std::to_string(job.seed);
            const std::string limit = std::to_string(static_cast<int>(timeLimit));
            const std::string result = resultFile(job.quest, job.seed).string();
            const std::string scenario = (reportDir / "scenarios" / (runName(job.quest, job.seed) + ".json")).string();
            const std::string exe = talon.string(), content = contentDir.string();
            const std::string coins = std::to_string(walletAt(job.quest).coins), charges = std::to_string(walletAt(job.quest).charges);
            std::vector<const char*> argv{exe.c_str(),    "autoplay",           "--quest",        quest.c_str(),   "--seed",
                                          seed.c_str(),   "--time-limit",       limit.c_str(),    "--coins",       coins.c_str(),
                                          "--charges",    charges.c_str(),      "--content",      content.c_str(), "--result",
                                          result.c_str(), "--failure-scenario", scenario.c_str(), nullptr};
            pid_t pid = 0;
            if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char* const*>(argv.data()), environ) != 0)
                throw std::runtime_error("cannot start " + exe);
            running[pid] = job;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const Job job = it->second;
        running.erase(it);
        ++done;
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
    return static_cast<int>(lost);
}

}  // namespace talon
