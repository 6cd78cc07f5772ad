#pragma once

#include <memory>
#include <optional>

namespace CLI {
class App;
}

namespace talon {

/// The `autoplay` and `monkey` subcommands of the `talon` command: added to the command line
/// before it is parsed, run after.
class BotCommands {
public:
    explicit BotCommands(CLI::App& app);
    ~BotCommands();

    /// The exit status of the chosen subcommand, or nothing when another one was chosen.
    std::optional<int> run();

private:
    struct Options;
    std::unique_ptr<Options> options_;
};

}  // namespace talon
