#pragma once

#include "bot/QuestRun.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talon {

/// The designers' view of a sweep: per quest over its seeds the completion rate, the game
/// seconds to complete, coins earned, damage taken, revives and special-attack charges used,
/// and every failure with its seed, what went wrong and the scenario that replays it. A quest
/// the bot never completed is marked and explained.
class BalanceReport {
public:
    explicit BalanceReport(std::vector<QuestRun> runs);

    /// Reads every run result in `folder/runs` (as a sweep, or GNU parallel, left them);
    /// throws std::runtime_error naming a file that is not a run result.
    static BalanceReport fromFolder(const std::filesystem::path& folder);

    nlohmann::json toJson() const;
    /// One self-contained page: tables and SVG charts, no scripts, nothing fetched.
    std::string toHtml() const;
    /// Writes `report.json` and `report.html` into `folder`.
    void write(const std::filesystem::path& folder) const;

    /// Every quest in the runs completed on every seed.
    bool allCompleted() const;

private:
    std::vector<QuestRun> runs_;
};

}  // namespace talon
