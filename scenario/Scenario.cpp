/*
 * Turns a scenario's JSON into a Scenario, refusing malformed content before a run can start from
 * it. load() reads the file and passes it to parse(), which checks the top-level keys, then each
 * optional setting, then the steps one by one. The first problem throws a ContentError carrying
 * the file, the JSON path and a message. Keys left out keep the defaults of Scenario.
 */
#include "scenario/Scenario.h"

#include "platform/core/Content.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

namespace talon {
namespace {

// Each action and the keys it takes besides "at" and its own name.
const std::map<std::string, std::vector<std::string>>& actions() {
    // A new action needs an entry here, the right branch in the argument check of parse(), and its
    // name in the message for a step without an action. Without an entry its step is refused.
    static const std::map<std::string, std::vector<std::string>> a = {
        {"click", {}},
        {"press", {}},
        {"release", {}},
        {"tap", {}},
        {"axis", {"value"}},
        {"touch", {}},
        {"call", {"arg"}},
        {"set", {"value"}},
        {"move", {"position", "rotation"}},
        {"inspect", {}},
        {"expect", {"tolerance"}},
        {"ads", {}},
        {"advance_clock", {}},
        {"screenshot", {}},
    };
    return a;
}

// The value as a whole number when it is one within [min, max]; nothing otherwise, so a number
// too large for its type is refused instead of wrapping.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& v, std::int64_t min, std::int64_t max) {
    // Unsigned comes first because is_number_integer() is also true for it, and a value above the
    // std::int64_t range would wrap in get(). The casts need max to be 0 or more; min is cast only
    // when positive, since a negative one would become a huge unsigned number.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max) || (min > 0 && u < static_cast<std::uint64_t>(min))) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    // Floats are refused even when whole, so 3.0 is not taken for 3.
    if (!v.is_number_integer()) return std::nullopt;
    const std::int64_t i = v.get<std::int64_t>();
    if (i < min || i > max) return std::nullopt;
    return i;
}

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

}  // namespace

Scenario Scenario::parse(const nlohmann::json& doc, const std::string& file) {
    // fail always throws, so the code after a check can rely on it having passed.
    auto fail = [&](const std::string& at, const std::string& message) { throw ContentError::at(file, at, message); };
    if (!doc.is_object()) fail("", "expected a scenario object");
    static const std::vector<std::string> known = {"start", "fps", "seed", "prefs", "coins", "settings", "until", "steps"};
    for (auto& [key, value] : doc.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) fail("/" + pointerKey(key), "unknown key of a scenario");

    Scenario s;
    if (doc.contains("start")) {
        const auto& start = doc["start"];
        // The JSON type decides: "3" is a scene name, 3 a build position.
        if (start.is_string())
            s.startScene = start.get<std::string>();
        else if (auto index = wholeNumber(start, 0, kIntMax))
            s.startIndex = static_cast<int>(*index);
        else
            fail("/start", "expected a scene name or a build position, 0 to " + std::to_string(kIntMax));
    }
    if (doc.contains("fps")) {
        const auto fps = wholeNumber(doc["fps"], 1, 1000);
        if (!fps) fail("/fps", "expected frames per second, 1 to 1000");
        s.fps = static_cast<int>(*fps);
    }
    if (doc.contains("seed")) {
        const auto seed = wholeNumber(doc["seed"], 0, std::numeric_limits<std::uint32_t>::max());
        if (!seed) fail("/seed", "expected a whole number from 0 to 4294967295");
        s.seed = static_cast<std::uint32_t>(*seed);
    }
    if (doc.contains("prefs")) {
        const auto& prefs = doc["prefs"];
        if (!prefs.is_object()) fail("/prefs", "expected {KEY: {\"int\"|\"float\"|\"string\": value}}");
        for (auto& [key, value] : prefs.items()) {
            std::string at = "/prefs/" + pointerKey(key);
            // The size check must come before begin() is read, as an empty object has no first
            // member.
            if (!value.is_object() || value.size() != 1) fail(at, "expected {\"int\"|\"float\"|\"string\": value}");
            const std::string kind = value.begin().key();
            const nlohmann::json& v = value.begin().value();
            // A float accepts 3, but an int refuses 3.0.
            bool ok = (kind == "int" && v.is_number_integer()) || (kind == "float" && v.is_number()) || (kind == "string" && v.is_string());
            if (!ok) fail(at + "/" + pointerKey(kind), "expected an int, float or string value of that kind");
            if (kind == "int" && !wholeNumber(v, kIntMin, kIntMax))
                fail(at + "/int", "expected an int from " + std::to_string(kIntMin) + " to " + std::to_string(kIntMax));
            // Written as a negated comparison so that NaN, which fails each ordering test, is
            // refused too.
            if (kind == "float" && !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
                fail(at + "/float", "expected a float within the range of a 32-bit float");
        }
        s.prefs = prefs;
    }
    if (doc.contains("coins")) {
        const auto coins = wholeNumber(doc["coins"], kIntMin, kIntMax);
        if (!coins) fail("/coins", "expected a whole number from " + std::to_string(kIntMin) + " to " + std::to_string(kIntMax));
        s.coins = static_cast<int>(*coins);
    }
    if (doc.contains("settings")) {
        if (!doc["settings"].is_object()) fail("/settings", "expected an object of settings");
        s.settings = doc["settings"];
    }
    if (doc.contains("until")) {
        // A day of simulated time bounds every run, so a typo cannot make one that never ends.
        if (!doc["until"].is_number() || !(doc["until"].get<double>() > 0 && doc["until"].get<double>() <= kMaxUntilSeconds))
            fail("/until", "expected seconds above 0, at most " + std::to_string(static_cast<int>(kMaxUntilSeconds)));
        s.until = doc["until"].get<double>();
    }
    if (doc.contains("steps")) {
        const auto& steps = doc["steps"];
        if (!steps.is_array()) fail("/steps", "expected an array of steps");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto& step = steps[i];
            std::string at = "/steps/" + std::to_string(i);
            if (!step.is_object()) fail(at, "expected a step {\"at\": seconds, ACTION}");
            if (!step.contains("at") || !step["at"].is_number() ||
                !(step["at"].get<double>() >= 0 && step["at"].get<double>() <= kMaxUntilSeconds))
                fail(at + "/at", "expected seconds, 0 or above");
            // Keeps the whole step beside its time, so keys such as value stay available, and its
            // path, such as "/steps/2" for the third step.
            ScenarioStep parsed{step["at"].get<double>(), {}, step, at};
            // The whole table is tried so that a second action in the same step is found; as the
            // map is sorted, the message names the two in alphabetical order.
            for (auto& [name, extra] : actions())
                if (step.contains(name)) {
                    if (!parsed.action.empty()) fail(at, "a step holds one action, found \"" + parsed.action + "\" and \"" + name + "\"");
                    parsed.action = name;
                }
            if (parsed.action.empty())
                fail(at,
                     "expected an action: click, press, release, tap, axis, touch, call, set, move, inspect, expect, ads, advance_clock or "
                     "screenshot");
            // Allowed keys depend on the action: value passes beside axis or set, but is refused
            // beside click.
            const auto& extra = actions().at(parsed.action);
            for (auto& [key, value] : step.items())
                if (key != "at" && key != parsed.action && std::find(extra.begin(), extra.end(), key) == extra.end())
                    fail(at + "/" + pointerKey(key), "unknown key of a \"" + parsed.action + "\" step");
            // Shapes by action: touch is a pair of numbers, inspect an array of strings that may
            // be empty, ads an object that may be empty, expect an object that may not,
            // advance_clock a number; the rest take a string.
            const auto& a = step[parsed.action];
            bool ok = true;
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
            if (parsed.action == "axis" &&
                (!step.contains("value") || !step["value"].is_number() || !(std::abs(step["value"].get<double>()) <= 1)))
                fail(at + "/value", "expected the axis value, -1 to 1");
            // A null value passes, since contains() looks for the key alone.
            if (parsed.action == "set" && !step.contains("value")) fail(at + "/value", "expected the value to set");
            // Only expect can bring a tolerance this far, as the unknown-key check refuses it
            // elsewhere.
            if (step.contains("tolerance") && (!step["tolerance"].is_number() || step["tolerance"].get<double>() < 0))
                fail(at + "/tolerance", "expected a tolerance of 0 or more");
            // Steps stay in file order; their times are neither sorted nor required to rise.
            s.steps.push_back(std::move(parsed));
        }
    }
    return s;
}

Scenario Scenario::load(const std::string& path) { return parse(readJsonFile(path, path), path); }

}  // namespace talon
