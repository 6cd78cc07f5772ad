#pragma once

#include "bot/QuestRun.h"
#include <cstdint>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talon {

/// A sweep of bot runs: every quest of a range on every seed, each run an independent `talon
/// autoplay --quest Q --seed S` process writing its result into the report folder's `runs/`
/// (and, when it fails, its scenario into `scenarios/`). Each run's wall time goes into the
/// report folder's `run-times.json`, and the next sweep starts the runs that took longest first,
/// so that one long run left for the end does not keep the other cores idle.
struct AutoplaySweep {
    struct Run {
        int quest = 0;
        std::uint32_t seed = 1;
    };

    std::filesystem::path talon;  ///< the `talon` executable the runs start
    std::filesystem::path contentDir = "content";
    std::filesystem::path reportDir = "autoplay-report";
    int firstQuest = 0;
    int lastQuest = 0;
    int seeds = 3;
    std::uint32_t firstSeed = 1;
    double timeLimit = 240;
    /// The wallet each quest starts with (coins, special-attack charges), indexed by quest: the
    /// campaign's at that quest. A quest past the list starts with its last entry, or empty.
    std::vector<Wallet> wallets;
    Wallet walletAt(int quest) const;

    /// One run's command line, ready for a shell.
    std::string command(int quest, std::uint32_t seed) const;
    /// The commands in the order the runs start.
    std::vector<std::string> commands() const;
    /// Every run, longest first by the last sweep's times: a run's own time, else the longest of
    /// its quest's; runs with neither come first, in quest order.
    std::vector<Run> order() const;
    /// The wall seconds of each run of the last sweeps, by run name; empty when there are none.
    /// A file that cannot be read is reported on stderr and ignored: the times only order runs.
    std::map<std::string, double> lastTimes() const;
    /// Where a run writes its result.
    std::filesystem::path resultFile(int quest, std::uint32_t seed) const;

    /// Runs every run, `jobs` at a time, showing progress on stderr when it is a terminal.
    /// Returns the number of runs whose process failed to report a result.
    int run(int jobs) const;
    /// Writes the commands, one a line, for GNU parallel.
    void writeJobsFile(const std::filesystem::path& file) const;
};

}  // namespace talon
