/*
 * Plays one scenario in a Runtime and reports how it went. The constructor installs the trace and
 * log sinks, builds the runtime, hooks its events and writes the saved state; run() then starts
 * the scene, plays frames and returns an exit status. At the start of a frame the hook applies the
 * steps that are due, and what happens is passed through record() to the summary, the host and the
 * trace file. t_ and frame_ stamp those records and decide which steps are due, so playFrames sets
 * them before it plays a frame.
 */
#include "scenario/ScenarioRunner.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/net/NetSystem.h"
#include "platform/net/SimulatedLatency.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/services/Application.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/ScenarioSteps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace talon {
namespace {

// The stored value is a variant, so std::visit copies whichever type it holds into the JSON value,
// next to the name of its kind.
nlohmann::json prefsObject(const PreferencesStore& prefs) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : prefs.entries()) {
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, e.value);
        out[e.key] = {{"kind", std::string(kindName(e.kind))}, {"value", value}};
    }
    return out;
}

}  // namespace

// The order of these calls matters. The sinks go in first so that records made while the runtime
// is built are caught, and the trace file is emptied only after that build has succeeded. The
// latency needs the runtime's settings, and the saved state goes in after the hooks, so errors
// reported while writing it are recorded.
ScenarioRunner::ScenarioRunner(Scenario scenario, RunOptions options) : scenario_(std::move(scenario)), options_(std::move(options)) {
    installTraceAndLog();
    runtime_ = std::make_unique<Runtime>(runtimeOptions());
    replaceTrace();
    Random::seed(scenario_.seed);
    if (!options_.realTimeNetwork) simulateLatency();
    summary_.contentDir = options_.contentDir.string();
    if (options_.traceFile) summary_.traceFile = options_.traceFile->string();
    traceEngineEvents();
    writeSavedState();
}

void ScenarioRunner::installTraceAndLog() {
    // Checked now, replaced only once the runtime is up (replaceTrace): a run that cannot start
    // (another game holds the data folder) leaves an earlier trace as it was.
    if (options_.traceFile && !std::ofstream(*options_.traceFile, std::ios::app))
        throw ContentError(options_.traceFile->string() + ": cannot be written");
    Log::setConsole(false);
    Trace::setSink([this](std::string_view type, const nlohmann::json& fields) { record(type, fields); });
    // The text is a string_view and need not end in a null character, so its length is passed
    // along.
    if (options_.narrate)
        Trace::setNarrator([](std::string_view text) { std::printf("%.*s\n", static_cast<int>(text.size()), text.data()); });
    logSink_ = Log::addSink([this](LogLevel level, std::string_view text) {
        record("log", {{"level", level == LogLevel::Error ? "error" : "info"}, {"text", text}});
    });
}

void ScenarioRunner::replaceTrace() {
    if (!options_.traceFile) return;
    trace_.open(*options_.traceFile, std::ios::trunc);
    if (!trace_) throw ContentError(options_.traceFile->string() + ": cannot be written");
    // Records made before the file was open were held by record(); they are written first to keep
    // the file in order.
    trace_ << startRecords_;
    startRecords_.clear();
}

RuntimeOptions ScenarioRunner::runtimeOptions() const {
    RuntimeOptions ro;
    ro.contentDir = options_.contentDir;
    ro.dataDir = options_.dataDir;
    ro.throwawayData = options_.throwawayData;
    ro.waitForData = options_.waitForData;
    ro.services = allSandboxes();
    // A run in real time (the window) takes picture work back as soon as it is ready, so a large
    // picture never holds a frame; a headless run takes it at the next frame, the same every time.
    if (options_.realTimeNetwork) ro.backgroundHandover = BackgroundWork::Handover::WhenReady;
    if (options_.settingsFile)
        ro.settingsOverrides.push_back(
            {readJsonFile(*options_.settingsFile, options_.settingsFile->string()), options_.settingsFile->string()});
    if (!scenario_.settings.empty()) ro.settingsOverrides.push_back({scenario_.settings, "scenario settings"});
    return ro;
}

void ScenarioRunner::simulateLatency() {
    const Settings& settings = runtime_->settings();
    auto seconds = [&](const char* key) {
        const double value = settings.get<double>(key);
        // Written as a negation so that NaN is refused along with negative values.
        if (!(value >= 0))
            throw ContentError(std::string("settings ") + key + ": expected seconds, 0 or more, got " + std::to_string(value));
        return value;
    };
    latency_ = std::make_unique<SimulatedLatency>(seconds("/http/latency_s"), seconds("/http/jitter_s"), scenario_.seed);
    // The network system gets a bare pointer while latency_ stays owned here. The destructor
    // resets the runtime first, so the pointer is valid for as long as the runtime exists.
    runtime_->net().setDelivery(latency_.get());
}

void ScenarioRunner::traceEngineEvents() {
    Engine& engine = runtime_->engine();
    engine.onSceneEvent = [this](const Scene& scene, std::string_view event) {
        record("scene", {{"name", scene.name()}, {"event", event}});
        if (event == "loaded") Trace::narrate("Scene " + scene.name());
    };
    // Just sets a flag: the run goes on, and status() puts it ahead of other outcomes.
    engine.onSceneLoadError = [this](const std::string&, const std::string&) { contentFailed_ = true; };
    engine.clock().onTimeScaleChanged = [this](float value) { record("timescale", {{"value", value}}); };
    // The reporter already installed is copied and called after the record is made, so this one
    // adds to it and does not replace it.
    auto reporter = engine.exceptionReporter;
    engine.exceptionReporter = [this, reporter](const std::string& message) {
        record("error", {{"text", message}});
        if (reporter) reporter(message);
    };
    // Runs inside runtime_->frame(), after playFrames has set t_ for the frame. The host goes
    // first, then the steps that are due.
    runtime_->setFrameStartHook([this] {
        if (options_.host) options_.host->frameStart(*runtime_, t_);
        applyDueSteps();
    });
}

// `prefs` and `coins` are committed before anything of the game runs, as a previous session
// would have left them.
void ScenarioRunner::writeSavedState() {
    auto& prefs = runtime_->storage().prefs();
    for (const auto& [key, value] : scenario_.prefs.items()) {
        // Scenario::parse has made sure that an entry has exactly one member and that its value
        // fits the type; a Scenario built in another way must keep to the same shape.
        const std::string kind = value.begin().key();
        const nlohmann::json& v = value.begin().value();
        if (kind == "int") prefs.setInt(key, v.get<int>());
        if (kind == "float") prefs.setFloat(key, v.get<float>());
        if (kind == "string") prefs.setString(key, v.get<std::string>());
    }
    if (scenario_.coins) runtime_->storage().currency().setFunds("coins", *scenario_.coins);
    runtime_->storage().commit();
}

// The runtime goes first, while the sinks still work, so what it logs or traces on the way down is
// recorded. The sinks capture `this` and must be gone before the members they use.
ScenarioRunner::~ScenarioRunner() {
    runtime_.reset();
    Log::removeSink(logSink_);
    Trace::setSink({});
    Trace::setNarrator({});
    Log::setConsole(true);
}

// Takes one record to its three receivers: the summary in every run, the host if there is one, and
// the trace file if one was asked for. The file gets one JSON object per line, with time, frame
// and type in front because ordered_json keeps insertion order; a field with one of those names
// would overwrite the stamp.
void ScenarioRunner::record(std::string_view type, nlohmann::json fields) {
    summary_.note(type, fields);
    if (options_.host) options_.host->traced(type, fields);
    if (!options_.traceFile) return;
    nlohmann::ordered_json line = {{"t", t_}, {"frame", frame_}, {"type", type}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default would throw
    // in the middle of a run because of one odd log line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    // Still starting up: the text waits in startRecords_ until replaceTrace() opens the file.
    if (!trace_.is_open()) {
        startRecords_ += text;
        return;
    }
    trace_ << text;
    // Keeps the first failure, since the stream stays failed and later errno values would say
    // nothing about the cause.
    if (!trace_ && traceError_.empty()) traceError_ = std::strerror(errno);
}

// Tells whether the trace is complete, which holds trivially when none is open. The flush is
// needed because buffered output may fail only when it reaches the disk, so this has to come after
// the "end" record. On failure the summary's trace entry is changed to say so.
bool ScenarioRunner::traceWritten() {
    if (!trace_.is_open()) return true;
    trace_.flush();
    if (!trace_ && traceError_.empty()) traceError_ = std::strerror(errno);
    if (traceError_.empty()) return true;
    const std::string file = options_.traceFile->string();
    std::fprintf(stderr, "talon: %s: the trace could not be written in full (%s)\n", file.c_str(), traceError_.c_str());
    summary_.traceFile = file + " (not written in full: " + traceError_ + ")";
    return false;
}

void ScenarioRunner::screenshot(const std::filesystem::path& file) {
    if (options_.host)
        options_.host->screenshot(file);
    else
        Log::info("Screenshot " + file.string() + " skipped: no window");
}

// Does not stop the run; the flag shows up in status() at the end.
void ScenarioRunner::expectationFailed(const std::string& message) {
    expectationFailed_ = true;
    std::cerr << "talon: " << message << '\n';
}

int ScenarioRunner::run() {
    // A quit requested by an earlier run in this process would otherwise end this one after its
    // first frame.
    Application::resetQuit();
    if (options_.host) options_.host->started(*runtime_, scenario_);
    if (scenario_.startScene.empty())
        runtime_->start(runtime_->engine().sceneNameAt(scenario_.startIndex));
    else
        runtime_->start(scenario_.startScene);
    playFrames();
    // Steps due exactly at the end still run, so a final inspect sees the last frame; a driver
    // plays no frame there.
    driver_ = nullptr;
    applyDueSteps();
    writeEnd();
    // Asked after writeEnd() so that the last record counts, and kept for status(), which turns a
    // failure into its own exit code.
    const bool traced = traceWritten();
    if (options_.host) options_.host->ended(t_);
    return status(traced);
}

void ScenarioRunner::playFrames() {
    const double dt = 1.0 / scenario_.fps;
    for (frame_ = 0;; ++frame_) {
        // Multiplied out from the frame number and not summed up, so rounding errors do not pile
        // up over a long run.
        t_ = static_cast<double>(frame_) * dt;
        // The small margin absorbs rounding in t_. At 60 fps with `until` 10, frames 0 to 599 are
        // played and the loop returns at frame 600, even if 600 * dt lands a hair under 10.
        if (t_ >= scenario_.until - 1e-9) return;
        runtime_->frame(static_cast<float>(dt));
        // Returns without advancing, so the end is stamped with the time of the frame that asked
        // to quit.
        if (Application::quitRequested()) return;
        const bool windowClosed = options_.host && !options_.host->frameDone(*runtime_, t_ + dt);
        // The check is skipped once the window has closed; a false result from it ends the run.
        const bool checkEnds = !windowClosed && frameCheck_ && !frameCheck_(*this);
        if (windowClosed || checkEnds) {
            // The run ends after this frame; a replay's loop stops before the frame this run
            // would have played next.
            ++frame_;
            t_ = static_cast<double>(frame_) * dt;
            // Shortens the scenario so that recordedScenario() replays the same frames. If the
            // check fails after frame 119 at 60 fps, frame_ becomes 120 and `until` 2, which plays
            // frames 0 to 119 again.
            if (checkEnds) scenario_.until = t_;
            return;
        }
    }
}

// The first matching cause wins, so a run with both a failed step and a failed expectation returns
// kRunStepFailed.
int ScenarioRunner::status(bool traced) const {
    if (contentFailed_) return kRunBadInput;
    const StorageSystem& storage = runtime_->storage();
    // A full disk is reported even if a later commit succeeded; the message tells the two cases
    // apart.
    if (storage.diskWasFull()) {
        std::fprintf(stderr, "talon: disk is full: %llu commits of the preferences failed; %s\n  first: %s\n",
                     static_cast<unsigned long long>(storage.failedCommits()),
                     runtime_->storage().prefs().hasPendingChanges() ? "the last changes are not saved" : "everything was saved in the end",
                     storage.firstCommitError().c_str());
        return kRunDiskFull;
    }
    if (!traced) return kRunWriteFailed;
    if (stepFailed_) return kRunStepFailed;
    return expectationFailed_ ? kRunExpectationFailed : kRunOk;
}

void ScenarioRunner::applyDueSteps() {
    // A step runs in the first frame whose time has reached it: at 60 fps one at 0.11 waits for
    // frame 7, at about 0.117. The margin keeps one at 0.1 in frame 6 despite rounding.
    while (nextStep_ < scenario_.steps.size() && scenario_.steps[nextStep_].at <= t_ + 1e-9) {
        // The index moves on before the step is applied, so a step that fails is not tried again.
        // perform() adds to performed_ and not to this vector, which keeps the reference valid.
        const ScenarioStep& step = scenario_.steps[nextStep_++];
        if (options_.host) options_.host->stepRan(step, t_);
        apply(step);
    }
    // Comes after the scenario's own steps; recordedScenario() counts on that order when times are
    // equal.
    if (driver_) driver_(*this);
}

// Runs a step made during play at the current time and keeps it for recordedScenario(). A step
// that cannot be read is reported and not kept, while one that fails as it is applied is kept,
// because apply() catches the error.
void ScenarioRunner::perform(nlohmann::json step) {
    step["at"] = t_;
    // Numbered on from the scenario's steps: with 3 of those and 2 performed so far, the next is
    // /steps/5.
    const std::string where = "/steps/" + std::to_string(scenario_.steps.size() + performed_.size());
    ScenarioStep s;
    try {
        s = scenarioSteps().read(step, "performed step", where);
    } catch (const ContentError& e) {
        // Named by its first key, the kind it most likely meant.
        std::string named = "?";
        // A JSON object iterates in key order, so "first" means first alphabetically; with no key
        // but "at" the name stays "?".
        for (const auto& item : step.items())
            if (item.key() != "at") {
                named = item.key();
                break;
            }
        s = {t_, named, std::move(step), where};
        stepError(s, e.what());
        return;
    }
    s.at = t_;
    apply(s);
    performed_.push_back(std::move(s));
}

// Builds a document in the form Scenario::parse reads, with the performed steps merged in, so that
// the run can be played again. `coins` and `settings` are written only when they were given.
nlohmann::json ScenarioRunner::recordedScenario() const {
    nlohmann::json doc = nlohmann::json::object();
    if (scenario_.startScene.empty())
        doc["start"] = scenario_.startIndex;
    else
        doc["start"] = scenario_.startScene;
    doc["fps"] = scenario_.fps;
    doc["seed"] = scenario_.seed;
    doc["prefs"] = scenario_.prefs;
    if (scenario_.coins) doc["coins"] = *scenario_.coins;
    if (!scenario_.settings.empty()) doc["settings"] = scenario_.settings;
    doc["until"] = scenario_.until;
    // Scenario steps of a frame run before the performed ones, so a stable merge keeps the order.
    std::vector<const ScenarioStep*> steps;
    // Pointers avoid copying the steps' JSON for the sort; neither vector changes while they are
    // in use.
    for (const auto& s : scenario_.steps) steps.push_back(&s);
    for (const auto& s : performed_) steps.push_back(&s);
    std::stable_sort(steps.begin(), steps.end(), [](const ScenarioStep* a, const ScenarioStep* b) { return a->at < b->at; });
    nlohmann::json out = nlohmann::json::array();
    for (const ScenarioStep* s : steps) {
        nlohmann::json step = s->args;
        // Overwrites the time in the arguments with the one the step was given when it was read or
        // performed.
        step["at"] = s->at;
        out.push_back(std::move(step));
    }
    doc["steps"] = std::move(out);
    return doc;
}

// Marks the run as failed and reports the step in the trace and on stderr, but lets the run go on.
void ScenarioRunner::stepError(const ScenarioStep& step, const std::string& message) {
    stepFailed_ = true;
    std::string text = "step " + step.where + " (" + step.action + "): " + message;
    record("error", {{"text", text}});
    std::cerr << "talon: " << text << '\n';
}

void ScenarioRunner::apply(const ScenarioStep& step) {
    // Exceptions from a step end here, so one bad step cannot break out of the frame loop; the
    // steps after it still run.
    try {
        const StepKind* kind = scenarioSteps().find(step.action);
        if (!kind) throw std::logic_error("no step kind \"" + step.action + "\" is registered");
        kind->apply(*this, step);
    } catch (const std::exception& e) {
        stepError(step, e.what());
    }
}

void ScenarioRunner::writeEnd() {
    Engine& engine = runtime_->engine();
    auto& storage = runtime_->storage();
    // Committed before status() asks the storage about failed commits, so a failure of this last
    // commit is counted.
    storage.commit();
    summary_.endTime = t_;
    summary_.endFrame = frame_;
    summary_.endScene = engine.activeScene() ? engine.activeScene()->name() : "";
    summary_.coins = storage.currency().getFunds("coins");
    // With no active scene the record holds null, where the summary holds an empty name.
    record("end",
           {{"scene", engine.activeScene() ? nlohmann::json(engine.activeScene()->name()) : nlohmann::json()},
            {"coins", storage.currency().getFunds("coins")},
            {"prefs", prefsObject(storage.prefs())}});
}

}  // namespace talon
