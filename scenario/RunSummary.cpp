/*
 * Folds trace records into a run's totals and lists, then renders them as lines of text. note()
 * takes the records one at a time and picks by type what to keep, ignoring types it does not know,
 * so lists stay in the order of arrival. text() only reads: the end time, scene, coins and paths
 * it prints are plain fields that the owner of the summary fills in.
 */
#include "scenario/RunSummary.h"

#include <algorithm>
#include <cstdio>

namespace talon {
namespace {

// Gives the count and then the items, each passed through `shown`: two items a and b become "2 (a,
// b)", and an empty list becomes "none".
std::string listed(const std::vector<std::string>& items, std::string (*shown)(const std::string&)) {
    if (items.empty()) return "none";
    std::string out = std::to_string(items.size()) + " (";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + shown(items[i]);
    return out + ")";
}

std::string asItIs(const std::string& item) { return item; }

// "quest 3: Level3": the level name the game reports carries the quest's number, and a reader
// looks for the number.
std::string questNamed(const std::string& level) {
    constexpr std::string_view prefix = "Level";
    // The min() keeps substr from throwing on a name shorter than the prefix; such a name then
    // fails the prefix test below and is returned unchanged, as are "Level" and "Level3b".
    const std::string_view number = std::string_view(level).substr(std::min(level.size(), prefix.size()));
    const bool numbered = level.rfind(prefix, 0) == 0 && !number.empty() && number.size() <= 9 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    return numbered ? "quest " + std::string(number) + ": " + level : level;
}

}  // namespace

void RunSummary::note(std::string_view type, const nlohmann::json& fields) {
    if (type == "error") {
        errors.push_back(fields.value("text", ""));
    } else if (type == "log") {
        if (fields.value("level", "") == "error") errors.push_back(fields.value("text", ""));
    } else if (type == "click") {
        // A click record without "accepted" counts as accepted.
        if (!fields.value("accepted", true)) rejectedClicks.push_back(fields.value("path", ""));
    } else if (type == "analytics") {
        const std::string event = fields.value("event", "");
        if (event != "level_success" && event != "level_fail") return;
        std::string level = "?";
        // The tests come first because value() throws on anything but an object; without usable
        // params the level is listed as "?".
        if (fields.contains("params") && fields["params"].is_object()) level = fields["params"].value("level_name", "?");
        (event == "level_success" ? questsCompleted : questsFailed).push_back(level);
    } else if (type == "expect") {
        // An expectation without "met" counts as failed.
        ++(fields.value("met", false) ? expectationsMet : expectationsFailed);
    }
}

std::string RunSummary::text() const {
    char when[64];
    std::snprintf(when, sizeof when, "%.2f s (frame %llu)", endTime, static_cast<unsigned long long>(endFrame));
    std::string out = "Run ended at " + std::string(when) + " in " + (endScene.empty() ? "no scene" : "scene \"" + endScene + "\"") + "\n";
    out += "  coins: " + std::to_string(coins) + "\n";
    out += "  quests completed: " + listed(questsCompleted, questNamed) + "\n";
    out += "  quests failed: " + listed(questsFailed, questNamed) + "\n";
    // Shows the total but spells out just the first error; front() is reached only when the list
    // is not empty.
    out +=
        "  errors: " + (errors.empty() ? std::string("none") : std::to_string(errors.size()) + " (first: " + errors.front() + ")") + "\n";
    out += "  clicks rejected: " + listed(rejectedClicks, asItIs) + "\n";
    if (expectationsMet + expectationsFailed > 0)
        out += "  expectations: " + std::to_string(expectationsMet) + " met, " + std::to_string(expectationsFailed) + " failed\n";
    out += "  trace: " + (traceFile.empty() ? std::string("none written (--trace FILE writes one)") : traceFile) + "\n";
    if (freshData) out += "  data: a fresh folder, removed after the run (--data DIR keeps one)\n";
    if (!contentDir.empty()) out += "  content: " + contentDir + "\n";
    return out;
}

}  // namespace talon
