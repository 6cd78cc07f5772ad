#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace CLI {
class App;
}

namespace talon {

struct LevelFacts;
class BalanceReport;

/// The `autoplay` and `monkey` commands of `talon`: their options, added to their subcommands
/// before the command line is parsed, and what they do once it is.
class BotCommands {
public:
    static constexpr const char* kAutoplaySummary =
        "Let the bot play quests on several seeds, each from a fresh install, and write the balance report";
    static constexpr const char* kMonkeySummary =
        "Random input over the whole game from a fresh install, checking invariants after every frame";

    BotCommands();
    ~BotCommands();

    void addAutoplayOptions(CLI::App& sub);
    void addMonkeyOptions(CLI::App& sub);
    /// Play the content of `content` (the command line's --content, or the one found). Exit
    /// statuses: 0 every run completed (every invariant held), 1 not, 2 bad arguments or content.
    int runAutoplay(const std::filesystem::path& content);
    int runMonkey(const std::filesystem::path& content);

private:
    struct Options;
    int playOneQuest(const std::filesystem::path& content, const LevelFacts& facts) const;
    int playCampaigns(const std::filesystem::path& content, const LevelFacts& facts) const;
    /// The report of a folder, compared with the `--against` folder's when one is given.
    BalanceReport readReport(const std::filesystem::path& folder, std::vector<int> skinPrices) const;
    std::unique_ptr<Options> options_;
};

}  // namespace talon
