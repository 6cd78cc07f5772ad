#pragma once

#include "bot/QuestRun.h"

#include "bot/SceneView.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace talon {

class Runtime;

/// Random play over the whole flow: menu, shop, tutorial, level, pause, revive, sellers and ads.
/// A run starts from a fresh install, or, given saves (a campaign's wallets), in the level at a
/// quest drawn from them with that quest's wallet (mostly a hard one), where the autoplay bot
/// takes turns with the random input and with careless play (the bird sits down where it is and
/// strikes now and then, as a player who does not mind the bites), so that quests get completed,
/// fights lost, the revive offer and the failure panel seen and purchases made. Each
/// frame it may tap a button that is shown and interactable (all but the two that end the game:
/// the menu's exit confirmation and declining the privacy policy), press or release a key, move
/// an axis, touch the screen or touch a creature it sees there, drawing from its own generator
/// seeded with the run's seed, so that a run is the same every time. After every frame it
/// checks the invariants of `MonkeyChecks`; on the first broken one it stops and writes the
/// scenario that replays the run up to that frame.
struct Monkey {
    std::filesystem::path contentDir = "content";
    std::uint32_t seed = 1;
    /// Unscaled game seconds of one run.
    double seconds = 120;
    /// Wall-clock milliseconds one frame may take.
    double frameLimitMs = 250;
    /// Where the reproducing scenario is written on a violation.
    std::filesystem::path outDir = ".";
    /// The wallet at the start of each quest, as a campaign left them; empty: a fresh install.
    std::vector<Wallet> saves;
    /// Quests of `saves` where the campaign's bird was hurt: three runs in four start at one.
    std::vector<int> hardQuests;

    struct Result {
        bool held = true;  ///< every invariant held to the end
        std::string violation;  ///< the first broken invariant, with the frame and time
        std::string scenario;  ///< the reproducing scenario's file, on a violation
        std::uint64_t frames = 0;
        int actions = 0;
        /// What the run reached: scenes, panels shown, quests played and completed, buttons
        /// whose handlers ran.
        std::set<std::string> scenes, panels, buttons;
        std::set<int> quests, completed;
    };

    /// Plays one run. Throws std::runtime_error when the game cannot start at all.
    Result run() const;

private:
    /// One frame's random input, drawn from `random`, handed to `act`. A panel on screen draws
    /// more taps on its buttons.
    static void randomInput(const SceneView& view, std::mt19937& random, const std::function<void(nlohmann::json)>& act);
    /// Who plays the next turn of a run from a save.
    enum class Turn { Bot, Careless, Random };
    /// Adds what the frame shows to the run's coverage.
    static void noteCoverage(Runtime& runtime, Result& result);
};

}  // namespace talon
