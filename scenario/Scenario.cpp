/*
 * Turns a scenario's JSON into a checked Scenario, or throws a ContentError that points at the
 * offending member. load() reads the file and hands it to parse(), which runs a Reader once over
 * the document. The Reader refuses unknown keys, then fills one Scenario part by part, and a key
 * that is absent leaves the default in place. The numbers have to be read before the steps,
 * because the steps are checked against `until`.
 */
#include "scenario/Scenario.h"

#include "platform/core/Content.h"
#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace talon {
namespace {

// The value as a whole number when it is one within [min, max]; nothing otherwise, so a number
// too large for its type is refused instead of wrapping.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& v, std::int64_t min, std::int64_t max) {
    // The JSON library keeps non-negative integers as unsigned, so the upper bound is compared
    // before the cast; a value above the signed 64-bit range would otherwise come out negative. A
    // `min` of 0 or less needs no test here, and casting a negative one to unsigned would make it
    // huge and refuse good values.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max) || (min > 0 && u < static_cast<std::uint64_t>(min))) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    // A number written with a fraction, even 3.0, is stored as floating point and is refused here.
    if (!v.is_number_integer()) return std::nullopt;
    const std::int64_t i = v.get<std::int64_t>();
    if (i < min || i > max) return std::nullopt;
    return i;
}

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Formats with %g, which drops trailing zeros in messages: 1.5 gives "1.5 s" and 10 gives "10 s".
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// Reads one document into one Scenario. It holds references to the document and the file name, so
// both must outlive it, and it is good for a single read() because the result is moved out.
class Reader {
public:
    Reader(const nlohmann::json& doc, const std::string& file) : doc_(doc), file_(file) {}

    Scenario read() {
        if (!doc_.is_object()) fail("", "expected a scenario object");
        static const std::vector<std::string> known = {"start", "fps", "seed", "prefs", "coins", "settings", "until", "steps"};
        for (const auto& [key, value] : doc_.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) fail("/" + pointerKey(key), "unknown key of a scenario");
        // readStart and readPrefs are independent of the rest, but readNumbers must run before
        // readSteps, which compares step times with s_.until.
        readStart();
        readNumbers();
        if (doc_.contains("prefs")) readPrefs(doc_["prefs"]);
        if (doc_.contains("settings")) {
            if (!doc_["settings"].is_object()) fail("/settings", "expected an object of settings");
            s_.settings = doc_["settings"];
        }
        if (doc_.contains("steps")) readSteps(doc_["steps"]);
        return std::move(s_);
    }

private:
    // `at` is the JSON pointer of the bad member, empty for the document as a whole. Being
    // noreturn, it lets callers dereference an optional right after the check that calls it.
    [[noreturn]] void fail(const std::string& at, const std::string& message) const { throw ContentError::at(file_, at, message); }

    void readStart() {
        if (!doc_.contains("start")) return;
        const auto& start = doc_["start"];
        // A string sets startScene and a number sets startIndex; the runner looks at the index
        // when startScene is empty.
        if (start.is_string())
            s_.startScene = start.get<std::string>();
        else if (auto index = wholeNumber(start, 0, kIntMax))
            s_.startIndex = static_cast<int>(*index);
        else
            fail("/start", "expected a scene name or a build position, 0 to " + std::to_string(kIntMax));
    }

    void readNumbers() {
        if (doc_.contains("fps")) {
            const auto fps = wholeNumber(doc_["fps"], 1, 1000);
            if (!fps) fail("/fps", "expected frames per second, 1 to 1000");
            s_.fps = static_cast<int>(*fps);
        }
        if (doc_.contains("seed")) {
            const auto seed = wholeNumber(doc_["seed"], 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed) fail("/seed", "expected a whole number from 0 to 4294967295");
            s_.seed = static_cast<std::uint32_t>(*seed);
        }
        if (doc_.contains("coins")) {
            const auto coins = wholeNumber(doc_["coins"], kIntMin, kIntMax);
            if (!coins) fail("/coins", "expected a whole number from " + std::to_string(kIntMin) + " to " + std::to_string(kIntMax));
            s_.coins = static_cast<int>(*coins);
        }
        if (doc_.contains("until")) {
            // A day of simulated time bounds every run, so a typo cannot make one that never ends.
            const auto& until = doc_["until"];
            // The range test is negated as a whole so that NaN, which fails every comparison, is
            // refused too. The type test comes first because get<double>() throws on a value such
            // as a string.
            if (!until.is_number() || !(until.get<double>() > 0 && until.get<double>() <= kMaxUntilSeconds))
                fail("/until", "expected seconds above 0, at most " + std::to_string(static_cast<int>(kMaxUntilSeconds)));
            s_.until = until.get<double>();
        }
    }

    // Checks the entries one by one and then stores the object as it came.
    // ScenarioRunner::writeSavedState relies on this: it takes the first member of each entry as
    // the kind and converts the value without a further check.
    void readPrefs(const nlohmann::json& prefs) {
        if (!prefs.is_object()) fail("/prefs", "expected {KEY: {\"int\"|\"float\"|\"string\": value}}");
        for (const auto& [key, value] : prefs.items()) {
            const std::string at = "/prefs/" + pointerKey(key);
            // Exactly one member is required, so begin() below is valid: {"int": 3} passes, while
            // {} and {"int": 3, "float": 1} are refused.
            if (!value.is_object() || value.size() != 1) fail(at, "expected {\"int\"|\"float\"|\"string\": value}");
            const std::string kind = value.begin().key();
            const nlohmann::json& v = value.begin().value();
            // A whole number is accepted as a float, but 2.0 is not accepted as an int.
            const bool ok =
                (kind == "int" && v.is_number_integer()) || (kind == "float" && v.is_number()) || (kind == "string" && v.is_string());
            if (!ok) fail(at + "/" + pointerKey(kind), "expected an int, float or string value of that kind");
            // The kind test above only shows that the number is whole: 3000000000 passes it and is
            // stopped here, before it could be cut down to an int.
            if (kind == "int" && !wholeNumber(v, kIntMin, kIntMax))
                fail(at + "/int", "expected an int from " + std::to_string(kIntMin) + " to " + std::to_string(kIntMax));
            if (kind == "float" && !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
                fail(at + "/float", "expected a float within the range of a 32-bit float");
        }
        s_.prefs = prefs;
    }

    // Every step is checked against its kind; a step listed before an earlier one, or due after
    // the end, would be run late or never, so each is refused.
    void readSteps(const nlohmann::json& steps) {
        if (!steps.is_array()) fail("/steps", "expected an array of steps");
        const StepRegistry& kinds = scenarioSteps();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string at = "/steps/" + std::to_string(i);
            ScenarioStep step = kinds.read(steps[i], file_, at);
            // The kind has checked the step by now; the time is common to all kinds and is handled
            // here.
            const auto& when = steps[i].find("at");
            if (when == steps[i].end() || !when->is_number() || !(when->get<double>() >= 0))
                fail(at + "/at", "expected seconds, 0 or above");
            step.at = when->get<double>();
            // A step due exactly at `until` is accepted, because ScenarioRunner::run applies due
            // steps once more after the last frame.
            if (step.at > s_.until)
                fail(at + "/at",
                     seconds(step.at) + " is past the scenario's end (until " + seconds(s_.until) + "): the step would never run");
            // Equal times are allowed and keep their file order: 2 followed by 2 passes, 2
            // followed by 1.5 is refused. Comparing with the last step alone is enough, since the
            // ones before it passed the same test.
            if (!s_.steps.empty() && step.at < s_.steps.back().at)
                fail(at + "/at",
                     seconds(step.at) + " comes before the step above it (" + s_.steps.back().where + " at " + seconds(s_.steps.back().at) +
                         "): steps are listed in time order");
            s_.steps.push_back(std::move(step));
        }
    }

    const nlohmann::json& doc_;
    const std::string& file_;
    Scenario s_;
};

}  // namespace

Scenario Scenario::parse(const nlohmann::json& doc, const std::string& file) { return Reader(doc, file).read(); }

// The path serves a second time as the name shown in errors.
Scenario Scenario::load(const std::string& path) { return parse(readScenarioFile(path), path); }

}  // namespace talon
