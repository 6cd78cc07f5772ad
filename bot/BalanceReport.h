#pragma once

#include "bot/Campaign.h"
#include "bot/QuestRun.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talon {

/// The designers' view of a sweep: per quest over its seeds the completion rate, the game
/// seconds to complete, coins earned, health lost as a share of the bird's real maximum, deaths,
/// revives and special-attack charges used (each with its value on every seed), and every
/// failure with its seed, what went wrong, the target it left unmet and the scenario that
/// replays it. A quest the bot never completed is marked and explained. With campaigns, the
/// wallet along the level against the character shop's prices.
class BalanceReport {
public:
    explicit BalanceReport(std::vector<QuestRun> runs, std::vector<Campaign> campaigns = {}, std::vector<int> skinPrices = {});

    /// Reads every run result in `folder/runs` (as a sweep, or GNU parallel, left them) and every
    /// campaign in `folder/campaigns`, if any; `skinPrices` come from the content. Throws
    /// std::runtime_error naming a file that is not a run result or a campaign.
    static BalanceReport fromFolder(const std::filesystem::path& folder, std::vector<int> skinPrices = {});

    nlohmann::json toJson() const;
    /// One self-contained page: tables and SVG charts, no scripts, nothing fetched.
    std::string toHtml() const;
    /// Writes `report.json` and `report.html` into `folder`.
    void write(const std::filesystem::path& folder) const;

    /// Compares this report with an earlier one (its `report.json`): what got longer, harder or
    /// cheaper, quest by quest, and when the skins became affordable.
    void setPrevious(nlohmann::json previous, std::string from);

    /// Every quest in the runs completed on every seed.
    bool allCompleted() const;

private:
    nlohmann::json campaignJson() const;
    /// Coins a minute of each way of earning, over the completed runs.
    nlohmann::json earningJson() const;
    /// The balance targets of docs/balance.md, each with its figure and whether it is met.
    static nlohmann::json targetsJson(const nlohmann::json& report);
    static nlohmann::json comparisonJson(const nlohmann::json& before, const nlohmann::json& after);

    std::vector<QuestRun> runs_;
    std::vector<Campaign> campaigns_;
    std::vector<int> skinPrices_;
    nlohmann::json previous_;
    std::string previousFrom_;
};

}  // namespace talon
