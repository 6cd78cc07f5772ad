#pragma once

#include "platform/runtime/StepKind.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace talon {

/// Simulated seconds a scenario may last at most (`until`, and every step's `at`): one day.
inline constexpr double kMaxUntilSeconds = 86400;

/// A headless run: where it starts, at what frame rate, with which seed, saved state, settings,
/// for how long, and its steps in file order.
struct Scenario {
    std::string startScene;  ///< empty: build position `startIndex`
    int startIndex = 0;
    int fps = 60;
    std::uint32_t seed = 1;
    nlohmann::json prefs = nlohmann::json::object();  ///< key -> {"int"|"float"|"string": value}
    std::optional<int> coins;
    nlohmann::json settings = nlohmann::json::object();
    double until = 10;
    std::vector<ScenarioStep> steps;

    /// Parses and checks a scenario document strictly: every number within its type's range and
    /// the key's sensible range, every step against its registered kind (scenarioSteps()), the
    /// steps in time order and none past `until`. Errors are ContentError naming `file` and the
    /// JSON pointer.
    static Scenario parse(const nlohmann::json& document, const std::string& file);
    /// Reads a scenario file (readScenarioFile: bounded, no key twice) and parses it.
    static Scenario load(const std::string& path);
};

}  // namespace talon
