#pragma once

#include "platform/window/InputMapper.h"
#include "scenario/Scenario.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace talon {

class Runtime;

/// Writes a play as a scenario that `talon run` replays to the same game: the saved state it
/// started from (every preference and the coins), the scenario's start, frame rate, seed and
/// settings, and every input the frames took, at the frame it was taken in (the player's keys,
/// axes and touches, and the steps of a scenario being played), up to the last frame.
class PlayRecorder {
public:
    explicit PlayRecorder(std::filesystem::path file) : file_(std::move(file)) {}

    /// Notes where the play starts from; call before the first scene loads.
    void started(Runtime& runtime, const Scenario& scenario);
    /// The player's input applied in the frame starting at `t`.
    void input(const InputAction& action, double t);
    /// A scenario step run in the frame starting at `t`.
    void step(const ScenarioStep& step, double t);
    /// Writes the scenario, ending at `until` (unscaled seconds: the frames played over the
    /// frame rate), atomically. Throws OutputError naming the file when it cannot be written.
    void write(double until) const;

    /// The scenario document so far (without `until`).
    const nlohmann::json& document() const { return document_; }

private:
    std::filesystem::path file_;
    nlohmann::json document_ = nlohmann::json::object();
};

}  // namespace talon
