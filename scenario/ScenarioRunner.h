#pragma once

#include "platform/runtime/Runtime.h"
#include "scenario/FrameHost.h"
#include "scenario/RunSummary.h"
#include "scenario/Scenario.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace talon {

class SimulatedLatency;

struct RunOptions {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;
    /// The data folder is removed after the run (see RuntimeOptions::throwawayData).
    bool throwawayData = false;
    /// Wait for another game to leave the data folder instead of refusing (RuntimeOptions).
    bool waitForData = false;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::filesystem::path> traceFile;
    /// Prints the narration and every inspection and expectation as they happen.
    bool narrate = false;
    /// Where the frames are shown and the player's input comes from; none: headless.
    FrameHost* host = nullptr;
    /// HTTP in wall time, as a window plays; off (headless), each request is handed over at a
    /// frame fixed by the settings' simulated latency and the scenario's seed.
    bool realTimeNetwork = false;
};

/// Exit statuses of a run.
enum RunStatus : int {
    kRunOk = 0,  ///< the run reached its end and every step ran and held
    kRunStepFailed = 1,  ///< a step could not run
    kRunBadInput = 2,  ///< bad arguments, scenario, settings or content
    kRunExpectationFailed = 3,  ///< every step ran, and an `expect` step found another value
    kRunDiskFull = 4,  ///< the disk was full: a commit of the preferences failed for lack of space
    kRunDataInUse = 5,  ///< another game holds the data folder; nothing ran
    kRunWriteFailed = 6,  ///< the trace or the recording could not be written in full
};

/// A file the run was asked to write (the trace, a recording) could not be written; its
/// message names the file and why. Gives kRunWriteFailed.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs a scenario headless at its fixed frame rate: applies its steps at the start of the
/// frames they fall in (after input, before UI), through their registered kinds
/// (scenarioSteps()), writes the trace, and reports how it ended.
class ScenarioRunner : public StepRun {
public:
    ScenarioRunner(Scenario scenario, RunOptions options);
    ~ScenarioRunner() override;
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    /// A RunStatus: bad content beats a full disk (reported on stderr once, the `end` record
    /// still written), which beats a step that could not run, which beats a failed expectation. Bad settings, content or data throw before the first frame.
    int run();
    /// What the run did, complete once run() has returned.
    RunSummary& summary() { return summary_; }

    /// A player stand-in (a bot, a monkey): called at the start of every frame after the
    /// scenario's own steps; it acts only through `perform`.
    using Driver = std::function<void(ScenarioRunner&)>;
    /// Called after every frame; returning false ends the run there, so that a replay of the
    /// recorded scenario ends on the same frame.
    using FrameCheck = std::function<bool(ScenarioRunner&)>;
    void setDriver(Driver driver) { driver_ = std::move(driver); }
    void setFrameCheck(FrameCheck check) { frameCheck_ = std::move(check); }

    /// Applies one step now, as if the scenario held it at this frame's time, and records it.
    /// `step` is a step object without "at" ({"tap": "E"}, {"axis": "Vertical", "value": 1}),
    /// checked against its kind as a scenario's are; one that does not fit is a step error.
    void perform(nlohmann::json step);
    /// The scenario as run: its own steps and every performed one, in time order, ending where
    /// the run ended. `talon run` replays it frame for frame.
    nlohmann::json recordedScenario() const;

    Runtime& runtime() override { return *runtime_; }
    /// Unscaled seconds at the start of the current frame, and its number.
    double time() const override { return t_; }
    std::uint64_t frame() const { return frame_; }
    const Scenario& scenario() const { return scenario_; }

    void record(std::string_view type, nlohmann::json fields) override;
    void screenshot(const std::filesystem::path& file) override;
    void expectationFailed(const std::string& message) override;

private:
    void installTraceAndLog();
    RuntimeOptions runtimeOptions() const;
    void simulateLatency();
    void traceEngineEvents();
    void writeSavedState();
    /// Plays frames until `until`, the game quits, the window closes or the frame check says so.
    void playFrames();
    void applyDueSteps();
    void apply(const ScenarioStep& step);
    void stepError(const ScenarioStep& step, const std::string& message);
    /// The run's status; `traced`: every record reached the trace.
    int status(bool traced) const;
    /// Replaces the trace file with the records made while the runtime started.
    void replaceTrace();
    /// Flushes the trace; false, after saying why on stderr and in the summary, when a record
    /// did not reach the file.
    bool traceWritten();
    void writeEnd();

    Scenario scenario_;
    RunOptions options_;
    RunSummary summary_;
    std::unique_ptr<SimulatedLatency> latency_;  // outlives the runtime, whose network uses it
    std::unique_ptr<Runtime> runtime_;
    std::ofstream trace_;
    std::string traceError_;  ///< why the trace first failed to take a record; empty while it works
    std::string startRecords_;  ///< records made while the runtime starts, before the trace is replaced
    std::size_t nextStep_ = 0;
    std::uint64_t frame_ = 0;
    double t_ = 0;
    int logSink_ = -1;
    bool stepFailed_ = false;
    bool contentFailed_ = false;
    bool expectationFailed_ = false;
    Driver driver_;
    FrameCheck frameCheck_;
    std::vector<ScenarioStep> performed_;
};

}  // namespace talon
