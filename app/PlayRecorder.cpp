/*
 * Builds a scenario document in memory during a play and puts it on disk at the end. `started`
 * replaces the whole document and lays down an empty step list, so it must run before `input` and
 * `step`, which append to that list in the order they are called.
 */
#include "app/PlayRecorder.h"

#include "platform/runtime/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/ScenarioRunner.h"

#include <fstream>
#include <stdexcept>

namespace talon {

void PlayRecorder::started(Runtime& runtime, const Scenario& scenario) {
    auto& storage = runtime.storage();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& e : storage.prefs().entries()) {
        nlohmann::json value;
        // The value is a variant; visiting it gives the JSON the type of the alternative held.
        std::visit([&](const auto& v) { value = v; }, e.value);
        // Each preference becomes a one-member object, its kind's name as the key, so the kind is
        // kept beside the value.
        prefs[e.key] = {{std::string(kindName(e.kind)), value}};
    }
    document_ = nlohmann::json::object();
    // "start" is a number or a string: the index counts only when no scene is named.
    if (scenario.startScene.empty())
        document_["start"] = scenario.startIndex;
    else
        document_["start"] = scenario.startScene;
    document_["fps"] = scenario.fps;
    document_["seed"] = scenario.seed;
    document_["prefs"] = prefs;
    document_["coins"] = storage.currency().getFunds("coins");
    if (!scenario.settings.empty()) document_["settings"] = scenario.settings;
    document_["steps"] = nlohmann::json::array();
}

void PlayRecorder::input(const InputAction& action, double t) {
    nlohmann::json s = {{"at", t}};
    switch (action.kind) {
        case InputAction::Kind::Press: s["press"] = action.name; break;
        case InputAction::Kind::Release: s["release"] = action.name; break;
        case InputAction::Kind::Axis:
            s["axis"] = action.name;
            s["value"] = action.value;
            break;
        case InputAction::Kind::Touch: s["touch"] = {action.point.x, action.point.y}; break;
        case InputAction::Kind::Click: s["click"] = action.name; break;
        // Returning skips the append below, which would otherwise add a step holding nothing but a
        // time.
        case InputAction::Kind::FocusLost: return;  // what it led to is recorded instead
    }
    document_["steps"].push_back(std::move(s));
}

void PlayRecorder::step(const ScenarioStep& step, double t) {
    nlohmann::json s = step.args;
    // Overwrites a time already in the arguments: a step marked 1.01 but run in the frame starting
    // at 1.033 is recorded at 1.033.
    s["at"] = t;
    document_["steps"].push_back(std::move(s));
}

void PlayRecorder::write(double until) const {
    // The end time goes into a copy, so `document_` stays without it.
    nlohmann::json doc = document_;
    doc["until"] = until;
    // Written beside its place and renamed over it: a failed write leaves nothing half written.
    try {
        // A bare name such as "play.json" has an empty parent path, which stands for the working
        // folder.
        const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
        DataFolder(folder).writeFileAtomically(file_.filename().string(), doc.dump(1) + "\n");
    } catch (const StorageError& e) {
        throw OutputError(std::string("the recording cannot be written: ") + e.what());
    }
}

}  // namespace talon
