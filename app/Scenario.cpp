/*
 * Turns a scenario document into a `Scenario`, stopping at the first problem with an error that
 * names the file and the place in it. Top-level keys are checked first, then each present one by
 * type and range; an omitted one keeps the default of `Scenario`. Each step is matched against a
 * table of actions that also decides its extra keys, and then the shape of its argument is
 * checked. Whether a named scene or object exists is not tested here.
 */
#include "app/Scenario.h"

#include "platform/core/Content.h"

#include <algorithm>
#include <map>

namespace talon {
namespace {

// Each action and the keys it takes besides "at" and its own name.
const std::map<std::string, std::vector<std::string>>& actions() {
    // A new action needs an entry here, and also a branch in the argument check of `parse` unless
    // its argument is a string.
    static const std::map<std::string, std::vector<std::string>> a = {
        {"click", {}}, {"press", {}}, {"release", {}}, {"tap", {}}, {"axis", {"value"}}, {"touch", {}},
        {"call", {"arg"}}, {"set", {"value"}}, {"move", {"position", "rotation"}}, {"inspect", {}}, {"expect", {"tolerance"}}, {"ads", {}},
        {"advance_clock", {}},
        {"screenshot", {}},
    };
    return a;
}

}  // namespace

Scenario Scenario::parse(const nlohmann::json& doc, const std::string& file) {
    // Always throws, so code after a check can rely on what was checked.
    auto fail = [&](const std::string& at, const std::string& message) { throw ContentError::at(file, at, message); };
    if (!doc.is_object()) fail("", "expected a scenario object");
    static const std::vector<std::string> known = {"start", "fps", "seed", "prefs", "coins", "settings", "until", "steps"};
    for (auto& [key, value] : doc.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) fail("/" + pointerKey(key), "unknown key of a scenario");

    Scenario s;
    // Reading a missing key of a const JSON object with [] is undefined, so each optional key is
    // tested with `contains` first.
    if (doc.contains("start")) {
        const auto& start = doc["start"];
        if (start.is_string())
            s.startScene = start.get<std::string>();
        else if (start.is_number_integer() && start.get<int>() >= 0)
            s.startIndex = start.get<int>();
        else
            fail("/start", "expected a scene name or a build position");
    }
    if (doc.contains("fps")) {
        if (!doc["fps"].is_number_integer() || doc["fps"].get<int>() < 1 || doc["fps"].get<int>() > 1000) fail("/fps", "expected frames per second, 1 to 1000");
        s.fps = doc["fps"].get<int>();
    }
    if (doc.contains("seed")) {
        // Parsed text stores 5 as unsigned but -5 as signed and 5.0 as floating, so only the first
        // passes.
        if (!doc["seed"].is_number_unsigned()) fail("/seed", "expected a whole number 0 or above");
        s.seed = doc["seed"].get<std::uint32_t>();
    }
    if (doc.contains("prefs")) {
        const auto& prefs = doc["prefs"];
        if (!prefs.is_object()) fail("/prefs", "expected {KEY: {\"int\"|\"float\"|\"string\": value}}");
        for (auto& [key, value] : prefs.items()) {
            std::string at = "/prefs/" + pointerKey(key);
            // Exactly one member is required, which is what makes `begin()` below valid and
            // unambiguous.
            if (!value.is_object() || value.size() != 1) fail(at, "expected {\"int\"|\"float\"|\"string\": value}");
            const std::string kind = value.begin().key();
        const nlohmann::json& v = value.begin().value();
            // The float kind also takes whole numbers: {"float": 2} passes, while {"int": 2.0}
            // does not.
            bool ok = (kind == "int" && v.is_number_integer()) || (kind == "float" && v.is_number()) || (kind == "string" && v.is_string());
            if (!ok) fail(at + "/" + pointerKey(kind), "expected an int, float or string value of that kind");
        }
        s.prefs = prefs;
    }
    if (doc.contains("coins")) {
        if (!doc["coins"].is_number_integer()) fail("/coins", "expected a whole number");
        s.coins = doc["coins"].get<int>();
    }
    if (doc.contains("settings")) {
        if (!doc["settings"].is_object()) fail("/settings", "expected an object of settings");
        s.settings = doc["settings"];
    }
    if (doc.contains("until")) {
        if (!doc["until"].is_number() || doc["until"].get<double>() <= 0) fail("/until", "expected seconds above 0");
        s.until = doc["until"].get<double>();
    }
    if (doc.contains("steps")) {
        const auto& steps = doc["steps"];
        if (!steps.is_array()) fail("/steps", "expected an array of steps");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto& step = steps[i];
            std::string at = "/steps/" + std::to_string(i);
            if (!step.is_object()) fail(at, "expected a step {\"at\": seconds, ACTION}");
            if (!step.contains("at") || !step["at"].is_number() || step["at"].get<double>() < 0) fail(at + "/at", "expected seconds, 0 or above");
            // Keeps the whole step, from which `PlayRecorder::step` rebuilds its record, together
            // with its location; the action is filled in below.
            ScenarioStep parsed{step["at"].get<double>(), {}, step, at};
            // Goes through the whole table without stopping at a match, so that a second action is
            // noticed. The map is sorted, so a step with "tap" and "click" is reported as "click"
            // and "tap" whatever their order in the document.
            for (auto& [name, extra] : actions())
                if (step.contains(name)) {
                    if (!parsed.action.empty()) fail(at, "a step holds one action, found \"" + parsed.action + "\" and \"" + name + "\"");
                    parsed.action = name;
                }
            if (parsed.action.empty()) fail(at, "expected an action: click, press, release, tap, axis, touch, call, set, move, inspect, expect, ads, advance_clock or screenshot");
            // Cannot miss, since the action was taken from the keys of this same table.
            const auto& extra = actions().at(parsed.action);
            // Extra keys depend on the action: "value" is accepted beside "axis" or "set" but
            // refused beside "click".
            for (auto& [key, value] : step.items())
                if (key != "at" && key != parsed.action && std::find(extra.begin(), extra.end(), key) == extra.end())
                    fail(at + "/" + pointerKey(key), "unknown key of a \"" + parsed.action + "\" step");
            const auto& a = step[parsed.action];
            bool ok = true;
            // The argument's shape follows the action: touch takes two numbers, inspect an array
            // of strings that may be empty, expect an object with at least one member, ads an
            // object that may be empty, and advance_clock a number of either sign. The remaining
            // actions take a string.
            if (parsed.action == "touch")
                ok = a.is_array() && a.size() == 2 && a[0].is_number() && a[1].is_number();
            else if (parsed.action == "inspect")
                ok = a.is_array() && std::all_of(a.begin(), a.end(), [](auto& q) { return q.is_string(); });
            else if (parsed.action == "ads" || parsed.action == "expect")
                ok = a.is_object() && !(parsed.action == "expect" && a.empty());
            else if (parsed.action == "advance_clock")
                ok = a.is_number();
            else
                ok = a.is_string();
            if (!ok) fail(at + "/" + parsed.action, "malformed \"" + parsed.action + "\" argument");
            // The key check above only permits "value"; this and the next test make it compulsory.
            if (parsed.action == "axis" && (!step.contains("value") || !step["value"].is_number())) fail(at + "/value", "expected the axis value");
            // Presence is enough here: the value may be of any JSON type, null included.
            if (parsed.action == "set" && !step.contains("value")) fail(at + "/value", "expected the value to set");
            // Needs no test of the action, because the key check has let "tolerance" through only
            // for expect.
            if (step.contains("tolerance") && (!step["tolerance"].is_number() || step["tolerance"].get<double>() < 0))
                fail(at + "/tolerance", "expected a tolerance of 0 or more");
            // Steps stay in document order; they are not sorted by "at" here.
            s.steps.push_back(std::move(parsed));
        }
    }
    return s;
}

// The path serves twice, to find the file and to name it in error messages.
Scenario Scenario::load(const std::string& path) { return parse(readJsonFile(path, path), path); }

}  // namespace talon
