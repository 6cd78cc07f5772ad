#include "scenario/ScenarioRunner.h"

#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/net/NetSystem.h"
#include "platform/net/SimulatedLatency.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/services/Application.h"
#include "platform/services/WallClock.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenario/ExpectedValue.h"
#include "scenario/ObjectPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace talon {
namespace {

// Resolves references of scenario `set` values across the running game.
class RunReadContext : public ReadContext {
public:
    explicit RunReadContext(Runtime& runtime) : runtime_(runtime) {}
    SceneObject* findObject(std::string_view reference) override { return resolveObjectPath(runtime_.engine(), reference); }
    std::shared_ptr<void> findAsset(std::string_view kind, std::string_view name) override {
        try {
            return runtime_.content().asset(std::string(kind), std::string(name));
        } catch (const ContentError& e) {
            throw FieldError(e.what());
        }
    }

private:
    Runtime& runtime_;
};

nlohmann::json prefsObject(const PreferencesStore& prefs) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : prefs.entries()) {
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, e.value);
        out[e.key] = {{"kind", std::string(kindName(e.kind))}, {"value", value}};
    }
    return out;
}

// `query = value` pairs on one line, for the narration.
std::string narrated(const nlohmann::json& values) {
    std::string out;
    for (auto& [query, value] : values.items()) out += (out.empty() ? "" : "; ") + query + " = " + value.dump();
    return out;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scenario scenario, RunOptions options) : scenario_(std::move(scenario)), options_(std::move(options)) {
    // Checked now, replaced only once the runtime is up: a run that cannot start (another game
    // holds the data folder) leaves an earlier trace as it was.
    if (options_.traceFile && !std::ofstream(*options_.traceFile, std::ios::app))
        throw ContentError(options_.traceFile->string() + ": cannot be written");
    Log::setConsole(false);
    Trace::setSink([this](std::string_view type, const nlohmann::json& fields) { record(type, fields); });
    if (options_.narrate)
        Trace::setNarrator([](std::string_view text) { std::printf("%.*s\n", static_cast<int>(text.size()), text.data()); });
    logSink_ = Log::addSink([this](LogLevel level, std::string_view text) {
        record("log", {{"level", level == LogLevel::Error ? "error" : "info"}, {"text", text}});
    });

    RuntimeOptions ro;
    ro.contentDir = options_.contentDir;
    ro.dataDir = options_.dataDir;
    ro.throwawayData = options_.throwawayData;
    ro.waitForData = options_.waitForData;
    ro.fileFolder = options_.fileFolder;
    ro.services = allSandboxes();
    // A run in real time (the window) takes picture work back as soon as it is ready, so a large
    // picture never holds a frame; a headless run takes it at the next frame, the same every time.
    if (options_.realTimeNetwork) ro.backgroundHandover = BackgroundWork::Handover::WhenReady;
    if (options_.settingsFile)
        ro.settingsOverrides.push_back(
            {readJsonFile(*options_.settingsFile, options_.settingsFile->string()), options_.settingsFile->string()});
    if (!scenario_.settings.empty()) ro.settingsOverrides.push_back({scenario_.settings, "scenario settings"});
    runtime_ = std::make_unique<Runtime>(std::move(ro));
    if (options_.traceFile) {
        trace_.open(*options_.traceFile, std::ios::trunc);
        if (!trace_) throw ContentError(options_.traceFile->string() + ": cannot be written");
        trace_ << startRecords_;
        startRecords_.clear();
    }
    Random::seed(scenario_.seed);
    if (!options_.realTimeNetwork) {
        const Settings& settings = runtime_->settings();
        auto seconds = [&](const char* key) {
            const double value = settings.get<double>(key);
            if (!(value >= 0))
                throw ContentError(std::string("settings ") + key + ": expected seconds, 0 or more, got " + std::to_string(value));
            return value;
        };
        latency_ = std::make_unique<SimulatedLatency>(seconds("/http/latency_s"), seconds("/http/jitter_s"), scenario_.seed);
        runtime_->net().setDelivery(latency_.get());
    }
    summary_.contentDir = options_.contentDir.string();
    if (options_.traceFile) summary_.traceFile = options_.traceFile->string();

    Engine& engine = runtime_->engine();
    engine.onSceneEvent = [this](const Scene& scene, std::string_view event) {
        record("scene", {{"name", scene.name()}, {"event", event}});
        if (event == "loaded") Trace::narrate("Scene " + scene.name());
    };
    engine.onSceneLoadError = [this](const std::string&, const std::string&) { contentFailed_ = true; };
    engine.clock().onTimeScaleChanged = [this](float value) { record("timescale", {{"value", value}}); };
    auto reporter = engine.exceptionReporter;
    engine.exceptionReporter = [this, reporter](const std::string& message) {
        record("error", {{"text", message}});
        if (reporter) reporter(message);
    };
    runtime_->setFrameStartHook([this] {
        if (options_.host) options_.host->frameStart(*runtime_, t_);
        applyDueSteps();
    });

    auto& prefs = runtime_->storage().prefs();
    for (auto& [key, value] : scenario_.prefs.items()) {
        const std::string kind = value.begin().key();
        const nlohmann::json& v = value.begin().value();
        if (kind == "int") prefs.setInt(key, v.get<int>());
        if (kind == "float") prefs.setFloat(key, v.get<float>());
        if (kind == "string") prefs.setString(key, v.get<std::string>());
    }
    if (scenario_.coins) runtime_->storage().currency().setFunds("coins", *scenario_.coins);
    runtime_->storage().commit();
}

ScenarioRunner::~ScenarioRunner() {
    runtime_.reset();
    Log::removeSink(logSink_);
    Trace::setSink({});
    Trace::setNarrator({});
    Log::setConsole(true);
}

void ScenarioRunner::record(std::string_view type, nlohmann::json fields) {
    summary_.note(type, fields);
    if (options_.host) options_.host->traced(type, fields);
    if (!options_.traceFile) return;
    nlohmann::ordered_json line = {{"t", t_}, {"frame", frame_}, {"type", type}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (!trace_.is_open()) {
        startRecords_ += text;
        return;
    }
    trace_ << text;
    if (!trace_ && traceError_.empty()) traceError_ = std::strerror(errno);
}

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

int ScenarioRunner::run() {
    Application::resetQuit();
    if (options_.host) options_.host->started(*runtime_, scenario_);
    if (scenario_.startScene.empty())
        runtime_->start(runtime_->engine().sceneNameAt(scenario_.startIndex));
    else
        runtime_->start(scenario_.startScene);
    const double dt = 1.0 / scenario_.fps;
    for (frame_ = 0;; ++frame_) {
        t_ = static_cast<double>(frame_) * dt;
        if (t_ >= scenario_.until - 1e-9) break;
        runtime_->frame(static_cast<float>(dt));
        if (Application::quitRequested()) break;
        if (options_.host && !options_.host->frameDone(*runtime_, t_ + dt)) {
            // The player closed the window: the run ends after this frame.
            ++frame_;
            t_ = static_cast<double>(frame_) * dt;
            break;
        }
        if (frameCheck_ && !frameCheck_(*this)) {
            // The replay's loop stops before the frame this run would have played next.
            ++frame_;
            t_ = static_cast<double>(frame_) * dt;
            scenario_.until = t_;
            break;
        }
    }
    // Steps due exactly at the end still run, so a final inspect sees the last frame; a driver
    // plays no frame there.
    driver_ = nullptr;
    applyDueSteps();
    writeEnd();
    const bool traced = traceWritten();
    if (options_.host) options_.host->ended(t_);
    if (contentFailed_) return kRunBadInput;
    const StorageSystem& storage = runtime_->storage();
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
    while (nextStep_ < scenario_.steps.size() && scenario_.steps[nextStep_].at <= t_ + 1e-9) {
        const ScenarioStep& step = scenario_.steps[nextStep_++];
        try {
            if (options_.host) options_.host->stepRan(step, t_);
            apply(step);
        } catch (const std::exception& e) {
            stepError(step, e.what());
        }
    }
    if (driver_) driver_(*this);
}

void ScenarioRunner::perform(nlohmann::json step) {
    step["at"] = t_;
    ScenarioStep s;
    s.at = t_;
    for (auto& [key, value] : step.items())
        if (key != "at" && key != "value" && key != "arg" && key != "position" && key != "rotation") s.action = key;
    s.args = std::move(step);
    s.where = "/steps/" + std::to_string(scenario_.steps.size() + performed_.size());
    try {
        apply(s);
    } catch (const std::exception& e) {
        stepError(s, e.what());
    }
    performed_.push_back(std::move(s));
}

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
    for (const auto& s : scenario_.steps) steps.push_back(&s);
    for (const auto& s : performed_) steps.push_back(&s);
    std::stable_sort(steps.begin(), steps.end(), [](const ScenarioStep* a, const ScenarioStep* b) { return a->at < b->at; });
    nlohmann::json out = nlohmann::json::array();
    for (const ScenarioStep* s : steps) {
        nlohmann::json step = s->args;
        step["at"] = s->at;
        out.push_back(std::move(step));
    }
    doc["steps"] = std::move(out);
    return doc;
}

void ScenarioRunner::stepError(const ScenarioStep& step, const std::string& message) {
    stepFailed_ = true;
    std::string text = "step " + step.where + " (" + step.action + "): " + message;
    record("error", {{"text", text}});
    std::cerr << "talon: " << text << '\n';
}

void ScenarioRunner::apply(const ScenarioStep& step) {
    const auto& a = step.args[step.action];
    Engine& engine = runtime_->engine();
    InputState& input = runtime_->input().state();
    if (step.action == "click") {
        std::string path = a.get<std::string>();
        SceneObject* o = resolveObjectPath(engine, path);
        if (!o) throw std::runtime_error("no object \"" + excerpt(path) + "\"");
        runtime_->ui().click(*o);
    } else if (step.action == "press") {
        input.press(a.get<std::string>());
    } else if (step.action == "release") {
        input.release(a.get<std::string>());
    } else if (step.action == "tap") {
        input.tap(a.get<std::string>());
    } else if (step.action == "axis") {
        input.setAxis(a.get<std::string>(), step.args["value"].get<float>());
    } else if (step.action == "touch") {
        input.beginTouch({a[0].get<float>(), a[1].get<float>()});
    } else if (step.action == "call") {
        MemberPath m = resolveMemberPath(engine, a.get<std::string>());
        const HandlerInfo* h = m.type->handler(m.member);
        if (!h) throw std::runtime_error(m.type->name + " has no handler " + excerpt(m.member));
        HandlerArg arg = convertArg(step.args.value("arg", nlohmann::json()), h->arg);
        nlohmann::json result;
        engine.guarded(m.component->handle(), h->name, [&] { result = h->call(*m.component, arg); });
        if (h->returnsValue) record("call", {{"path", a.get<std::string>()}, {"result", result}});
    } else if (step.action == "set") {
        MemberPath m = resolveMemberPath(engine, a.get<std::string>());
        const FieldInfo* f = m.type->field(m.member);
        if (!f) throw std::runtime_error(m.type->name + " has no field " + excerpt(m.member));
        RunReadContext ctx(*runtime_);
        f->read(m.component, step.args["value"], ctx);
    } else if (step.action == "move") {
        std::string path = a.get<std::string>();
        SceneObject* o = resolveObjectPath(engine, path);
        if (!o) throw std::runtime_error("no object \"" + excerpt(path) + "\"");
        RunReadContext ctx(*runtime_);
        if (step.args.contains("position")) {
            Vec3 p;
            FieldCodec<Vec3>::read(p, step.args["position"], ctx);
            o->setPosition(p);
        }
        if (step.args.contains("rotation")) {
            Quat r;
            FieldCodec<Quat>::read(r, step.args["rotation"], ctx);
            o->setRotation(r);
        }
    } else if (step.action == "inspect") {
        nlohmann::json values = nlohmann::json::object();
        for (auto& q : a) values[q.get<std::string>()] = query(q.get<std::string>());
        record("inspect", {{"values", values}});
        Trace::narrate("Inspect: " + narrated(values));
    } else if (step.action == "expect") {
        expect(step);
    } else if (step.action == "advance_clock") {
        runtime_->wallClock().advance(a.get<double>());
    } else if (step.action == "screenshot") {
        if (options_.host)
            options_.host->screenshot(a.get<std::string>());
        else
            Log::info("Screenshot " + a.get<std::string>() + " skipped: no window");
    } else {
        runtime_->applyScenarioStep(step.action, a, step.where + "/" + step.action);
    }
}

void ScenarioRunner::expect(const ScenarioStep& step) {
    const double tolerance = step.args.value("tolerance", 1e-6);
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json failed = nlohmann::json::array();
    for (auto& [q, expected] : step.args["expect"].items()) {
        values[q] = query(q);
        if (!meetsExpectation(values[q], expected, tolerance))
            failed.push_back({{"query", q}, {"expected", expected}, {"actual", values[q]}});
    }
    const bool met = failed.empty();
    nlohmann::json fields = {{"values", values}, {"met", met}};
    if (!met) fields["failed"] = failed;
    record("expect", fields);
    Trace::narrate(std::string(met ? "Expected: " : "Not as expected: ") + narrated(values));
    if (met) return;
    expectationFailed_ = true;
    for (const auto& f : failed)
        std::cerr << "talon: expectation of step " << step.where << " failed at " << t_ << " s: " << f["query"].get<std::string>() << " is "
                  << f["actual"].dump() << ", expected " << f["expected"].dump() << '\n';
}

nlohmann::json ScenarioRunner::query(const std::string& q) {
    Engine& engine = runtime_->engine();
    auto& storage = runtime_->storage();
    if (q == "coins") return storage.currency().getFunds("coins");
    if (q == "timescale") return engine.clock().timeScale;
    if (q == "scene") return engine.activeScene() ? nlohmann::json(engine.activeScene()->name()) : nlohmann::json();
    if (q.rfind("pref:", 0) == 0) {
        auto colon = q.find(':', 5);
        if (colon == std::string::npos) throw std::runtime_error("expected pref:KIND:KEY, got \"" + excerpt(q) + "\"");
        std::string kind = q.substr(5, colon - 5);
        std::string key = q.substr(colon + 1);
        auto& prefs = storage.prefs();
        if (!prefs.hasKey(key)) return nullptr;
        if (kind == "int") return prefs.getInt(key);
        if (kind == "float") return prefs.getFloat(key);
        if (kind == "string") return prefs.getString(key);
        throw std::runtime_error("expected pref:int, pref:float or pref:string, got \"" + excerpt(q) + "\"");
    }
    if (q.find('#') != std::string::npos) {
        MemberPath m;
        try {
            m = resolveMemberPath(engine, q);
        } catch (const std::exception&) {
            return nullptr;
        }
        const FieldInfo* f = m.type->field(m.member);
        if (!f) throw std::runtime_error(m.type->name + " has no field " + excerpt(m.member));
        return f->write(m.component);
    }
    auto colon = q.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("unknown query \"" + excerpt(q) + "\"");
    std::string what = q.substr(colon + 1);
    SceneObject* o = resolveObjectPath(engine, q.substr(0, colon));
    if (!o) return nullptr;
    if (what == "active") return o->activeSelf();
    if (what == "tag") return o->tag();
    if (what == "position") return toJson(o->position());
    throw std::runtime_error("unknown object query \":" + excerpt(what) + "\" (active, tag or position)");
}

void ScenarioRunner::writeEnd() {
    Engine& engine = runtime_->engine();
    auto& storage = runtime_->storage();
    storage.commit();
    summary_.endTime = t_;
    summary_.endFrame = frame_;
    summary_.endScene = engine.activeScene() ? engine.activeScene()->name() : "";
    summary_.coins = storage.currency().getFunds("coins");
    record("end",
           {{"scene", engine.activeScene() ? nlohmann::json(engine.activeScene()->name()) : nlohmann::json()},
            {"coins", storage.currency().getFunds("coins")},
            {"prefs", prefsObject(storage.prefs())}});
}

}  // namespace talon
