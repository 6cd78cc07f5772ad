#pragma once

#include "app/Scenario.h"
#include "platform/runtime/Runtime.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace talon {

struct RunOptions {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::filesystem::path> traceFile;
    bool narrate = false;
};

/// Runs a scenario headless at its fixed frame rate: applies its steps at the start of the
/// frames they fall in (after input, before UI), writes the trace, and reports how it ended.
class ScenarioRunner {
public:
    ScenarioRunner(Scenario scenario, RunOptions options);
    ~ScenarioRunner();

    /// Exit status of a run during which the disk was full (the `end` record is still written).
    static constexpr int kDiskFullStatus = 3;

    /// 0: the run ended as asked; 1: a step could not run; 2: bad content; kDiskFullStatus: the
    /// disk was full (reported on stderr once). Bad settings, content or data throw before the
    /// first frame.
    int run();

private:
    void record(std::string_view type, nlohmann::json fields);
    void applyDueSteps();
    void apply(const ScenarioStep& step);
    nlohmann::json query(const std::string& q);
    void stepError(const ScenarioStep& step, const std::string& message);
    void writeEnd();

    Scenario scenario_;
    RunOptions options_;
    std::unique_ptr<Runtime> runtime_;
    std::ofstream trace_;
    std::size_t nextStep_ = 0;
    std::uint64_t frame_ = 0;
    double t_ = 0;
    int logSink_ = -1;
    bool stepFailed_ = false;
    bool contentFailed_ = false;
};

}  // namespace talon
