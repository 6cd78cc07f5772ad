#pragma once

#include "scenario/Scenario.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace talon {

class Runtime;

/// Where a run's frames are shown and the player's input comes from: the window. The scenario
/// runner calls it at fixed points of its loop; without one, a run is headless.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    /// Once, after the scenario's saved state is written and before the first scene loads.
    virtual void started(Runtime& runtime, const Scenario& scenario) = 0;
    /// At the start of every frame, after input starts its frame and before the scenario's steps
    /// of that frame: the player's input of the frame. `t`: unscaled seconds of the frame.
    virtual void frameStart(Runtime& runtime, double t) = 0;
    /// After every frame, which ends at `t`; false ends the run (the window was closed).
    virtual bool frameDone(Runtime& runtime, double t) = 0;
    /// A scenario step is about to run in the frame starting at `t`.
    virtual void stepRan(const ScenarioStep& step, double t) = 0;
    /// Every trace record, written to the trace file or not.
    virtual void traced(std::string_view type, const nlohmann::json& fields) = 0;
    /// Once, after the last frame and the end record; `t`: unscaled seconds played.
    virtual void ended(double t) = 0;
    /// A "screenshot" step: writes what is on the screen as a PNG; throws when it cannot.
    virtual void screenshot(const std::filesystem::path& file) = 0;
};

}  // namespace talon
