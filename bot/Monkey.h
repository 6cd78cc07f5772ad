#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace talon {

/// Random play over the whole flow, from a fresh install: menu, shop, tutorial, level, pause,
/// revive, sellers and ads. Each frame it may tap a button that is shown and interactable (all
/// but the two that end the game: the menu's exit confirmation and declining the privacy
/// policy), press
/// or release a key, move an axis or touch the screen, drawing from its own generator seeded
/// with the run's seed, so that a run is the same every time. After every frame it checks:
/// no error line and no escaped exception; coins never below 0; a time scale of 0, 0.5 or 1;
/// each preference holding the type its key has; the bird's position finite; and no frame
/// taking longer than the wall-time limit. On the first broken invariant it stops and writes the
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

    struct Result {
        bool held = true;  ///< every invariant held to the end
        std::string violation;  ///< the first broken invariant, with the frame and time
        std::string scenario;  ///< the reproducing scenario's file, on a violation
        std::uint64_t frames = 0;
        int actions = 0;
    };

    /// Plays one run. Throws std::runtime_error when the game cannot start at all.
    Result run() const;
};

}  // namespace talon
