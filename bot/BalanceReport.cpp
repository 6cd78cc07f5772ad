/*
 * Turns a set of bot run results into per-quest statistics, as JSON and as an HTML page with
 * charts and a table. Runs come in through the constructor or fromFolder and are sorted once;
 * toJson then groups them by quest and derives the numbers, rates and status texts. toHtml draws
 * only on that JSON, so its keys and status strings are a contract between the two functions.
 * write produces both forms from the same unchanged runs, which keeps them in agreement.
 */
#include "bot/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace talon {
namespace {

struct Summary {
    double min = 0, median = 0, mean = 0, max = 0;
};

// Takes its vector by value because it sorts it. An empty input gives all zeros, which happens to
// the seconds of a quest with no completed run.
Summary summarise(std::vector<double> v) {
    Summary s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    const std::size_t n = v.size();
    // An even count averages the two middle values: 10, 20, 40, 90 gives a median of 30, beside a
    // mean of 40.
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(n);
    return s;
}

nlohmann::json toJson(const Summary& s) { return {{"min", s.min}, {"median", s.median}, {"mean", s.mean}, {"max", s.max}}; }

// Works character by character, so the ampersand of an inserted entity is not escaped again.
// Covering the double quote makes the result usable inside the double-quoted attributes written
// below, but not inside single-quoted ones.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Fixed notation keeps large values out of exponent form; 12.34 with the default single digit
// prints as 12.3.
std::string fixed(double v, int digits = 1) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

/// The grid's step: the smallest of 1, 2, 2.5 and 5 times a power of ten that reaches
/// `maxValue` in at most five lines, so the axis reads in round numbers.
double gridStep(double maxValue) {
    // Needs maxValue above zero, since the logarithm has no finite value otherwise; barChart
    // ensures it. The power is the decade just at or below a fifth of the maximum: for 12, a fifth
    // is 2.4 and the power is 1.
    const double power = std::pow(10.0, std::floor(std::log10(maxValue / 5.0)));
    // For 12 the steps 1 and 2 would need 12 and 6 lines, while 2.5 needs 5 and is taken. For 37
    // the search runs on to 10, with 4 lines. The small subtraction keeps rounding noise from
    // adding a line when the division should come out whole.
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::ceil(maxValue / (f * power) - 1e-9) <= 5) return f * power;
    return 10.0 * power;
}

/// Decimals that show a grid step exactly (2.5 needs one, 0.25 two).
int stepDigits(double step) {
    // Tries more decimals until the scaled step is whole within a tolerance, as steps such as 0.1
    // have no exact binary form. For 0.25 the scaled values are 0.25, 2.5 and 25, so the answer is
    // 2.
    int digits = 0;
    while (digits < 3 && std::abs(step * std::pow(10.0, digits) - std::round(step * std::pow(10.0, digits))) > 1e-9) ++digits;
    return digits;
}

/// A bar chart of one value per quest; `range` draws each quest's min..max as a whisker.
std::string barChart(const std::string& title, const std::string& unit, const nlohmann::json& quests, const std::string& key, bool rate) {
    // Sizes are in viewBox units, with y growing downwards. The plot is 220 - 30 - 28 = 162 high,
    // so its baseline lies at y 190 and its top at y 28.
    const double width = 900, height = 220, left = 50, bottom = 30, top = 28;
    const std::size_t n = quests.size();
    // A rate chart starts at 1 so its axis reaches 100% even when no quest got there; key is not
    // read in that mode.
    double maxValue = rate ? 1.0 : 0.0;
    for (const auto& q : quests) {
        // Scales by the largest maximum rather than the median the bar shows, so that the whiskers
        // fit inside the plot too.
        const double v = rate ? q["completionRate"].get<double>() : q[key]["max"].get<double>();
        maxValue = std::max(maxValue, v);
    }
    // With no quests, or nothing but zeros, there is no scale to derive; 1 avoids a logarithm of
    // zero and a division by zero.
    if (maxValue <= 0) maxValue = 1;
    const double step = rate ? 0.25 : gridStep(maxValue);
    const int lines = static_cast<int>(std::ceil(maxValue / step - 1e-9));
    // Rounds the scale up to the last grid line, so that line sits on the plot's top edge. A
    // maximum of 37 gets step 10, 4 lines and a scale of 40; a value of 20 then draws 81 of the
    // 162 units.
    maxValue = lines * step;
    const double plotH = height - bottom - top;
    // Shares 840 units among the quests, each bar taking the middle 70% of its slot: 12 quests get
    // slots of 70 and bars 49 wide.
    const double slot = n ? (width - left - 10) / static_cast<double>(n) : 0;
    std::ostringstream svg;
    svg << "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\" aria-label=\""
        << escape(title) << "\">";
    svg << "<text x=\"" << left << "\" y=\"18\" class=\"title\">" << escape(title) << "</text>";
    for (int i = 0; i <= lines; ++i) {
        const double y = top + plotH - plotH * i / lines;
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 10 << "\" y1=\"" << y << "\" y2=\"" << y << "\" class=\"grid\"/>";
        svg << "<text x=\"" << left - 6 << "\" y=\"" << y + 4 << "\" class=\"axis\" text-anchor=\"end\">"
            << (rate ? std::to_string(25 * i) + "%" : fixed(step * i, stepDigits(step))) << "</text>";
    }
    std::size_t i = 0;
    for (const auto& q : quests) {
        const double x = left + slot * static_cast<double>(i) + slot * 0.15;
        const double w = slot * 0.7;
        const double v = rate ? q["completionRate"].get<double>() : q[key]["median"].get<double>();
        const double h = plotH * v / maxValue;
        // Follows the completion rate on all charts, so a quest that failed on one seed is red
        // under coins and damage as well.
        const bool bad = q["completionRate"].get<double>() < 1.0;
        svg << "<rect x=\"" << x << "\" y=\"" << top + plotH - h << "\" width=\"" << w << "\" height=\"" << h << "\" class=\""
            << (bad ? "bar bad" : "bar") << "\"><title>quest " << q["quest"] << ": "
            << (rate ? fixed(v * 100, 0) + "%" : fixed(v) + " " + unit) << "</title></rect>";
        if (q["completed"].get<int>() == 0) {
            // Nothing to draw for a quest never completed: mark it on the axis instead.
            svg << "<text x=\"" << x + w / 2 << "\" y=\"" << top + plotH - 4
                << "\" class=\"none\" text-anchor=\"middle\">&#x2715;<title>quest " << q["quest"] << ": never completed</title></text>";
        }
        // A rate is a single number without a spread. For a quest never completed the whisker is
        // left out, even where its failed runs supply a range.
        if (!rate && q["completed"].get<int>() > 0) {
            const double lo = top + plotH - plotH * q[key]["min"].get<double>() / maxValue;
            const double hi = top + plotH - plotH * q[key]["max"].get<double>() / maxValue;
            svg << "<line x1=\"" << x + w / 2 << "\" x2=\"" << x + w / 2 << "\" y1=\"" << lo << "\" y2=\"" << hi
                << "\" class=\"whisker\"/>";
        }
        svg << "<text x=\"" << x + w / 2 << "\" y=\"" << height - bottom + 14 << "\" class=\"axis\" text-anchor=\"middle\">" << q["quest"]
            << "</text>";
        ++i;
    }
    // An empty unit, as on the rate chart, also drops the note about medians and whiskers, which
    // would not apply there.
    svg << "<text x=\"" << width - 10 << "\" y=\"" << height - 2 << "\" class=\"axis\" text-anchor=\"end\">quest"
        << (unit.empty() ? "" : " (" + escape(unit) + ", median; whiskers: min to max)") << "</text>";
    svg << "</svg></figure>";
    return svg.str();
}

}  // namespace

// Orders by quest, then seed. A directory listing has no promised order, so this is what keeps the
// failure lists in seed order and the report independent of how the files were found.
BalanceReport::BalanceReport(std::vector<QuestRun> runs) : runs_(std::move(runs)) {
    std::sort(runs_.begin(), runs_.end(),
              [](const QuestRun& a, const QuestRun& b) { return std::tie(a.quest, a.seed) < std::tie(b.quest, b.seed); });
}

BalanceReport BalanceReport::fromFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path runsDir = folder / "runs";
    if (!fs::is_directory(runsDir)) throw std::runtime_error(runsDir.string() + ": no run results (expected the folder a sweep writes)");
    std::vector<QuestRun> runs;
    for (const auto& entry : fs::directory_iterator(runsDir)) {
        // Other files in the folder are skipped, but a .json file that fails to parse or convert
        // stops the whole report rather than silently shrinking the sample.
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        try {
            runs.push_back(QuestRun::fromJson(nlohmann::json::parse(in)));
        } catch (const std::exception& e) {
            throw std::runtime_error(entry.path().string() + ": " + e.what());
        }
    }
    return BalanceReport(std::move(runs));
}

bool BalanceReport::allCompleted() const {
    // all_of is true for an empty range, so without the first test a report with no runs would
    // pass as a success.
    return !runs_.empty() && std::all_of(runs_.begin(), runs_.end(), [](const QuestRun& r) { return r.completed(); });
}

nlohmann::json BalanceReport::toJson() const {
    // The pointers refer into runs_, which this const method leaves alone. The map's key order
    // also puts the quests in ascending order in the output.
    std::map<int, std::vector<const QuestRun*>> byQuest;
    for (const auto& r : runs_) byQuest[r.quest].push_back(&r);
    nlohmann::json quests = nlohmann::json::array();
    int completedQuests = 0;
    for (const auto& [quest, runs] : byQuest) {
        std::vector<double> seconds, coins, damage, revives, charges;
        nlohmann::json failures = nlohmann::json::array();
        std::map<std::string, int> reasons;
        std::string briefing;
        for (const QuestRun* r : runs) {
            // Takes the first briefing that is not empty, so one run lacking it does not blank the
            // quest's text.
            if (briefing.empty()) briefing = r->briefing;
            // These four include failed runs, while seconds takes completed runs only, as the time
            // of an abandoned attempt says nothing about how long the quest takes.
            coins.push_back(r->coinsEarned);
            damage.push_back(r->damageTaken);
            revives.push_back(r->revives);
            charges.push_back(r->specialAttacks);
            if (r->completed()) {
                seconds.push_back(r->seconds);
            } else {
                ++reasons[r->outcome];
                failures.push_back(
                    {{"seed", r->seed}, {"outcome", r->outcome}, {"explanation", r->explanation}, {"scenario", r->scenario}});
            }
        }
        // seconds holds one entry per completed run, so its size doubles as the completion count.
        // total is at least 1, because a quest enters the map only with a run.
        const int done = static_cast<int>(seconds.size());
        const int total = static_cast<int>(runs.size());
        std::string status = done == total ? "completed" : (done == 0 ? "cannot complete" : "sometimes fails");
        std::string why;
        // Joins the distinct outcomes in alphabetical order. With five seeds, outcome A twice and
        // B once gives "A on 2 of 5 seeds; B on 1 of 5 seeds".
        for (const auto& [reason, count] : reasons)
            why += (why.empty() ? "" : "; ") + reason + " on " + std::to_string(count) + " of " + std::to_string(total) + " seeds";
        if (done == total) ++completedQuests;
        // The talon:: prefix below is needed: inside this method a plain toJson would find the
        // member and never reach the free function for Summary.
        quests.push_back({{"quest", quest},
                          {"briefing", briefing},
                          {"runs", total},
                          {"completed", done},
                          {"completionRate", total ? static_cast<double>(done) / total : 0.0},
                          {"status", status},
                          {"explanation", why},
                          {"seconds", talon::toJson(summarise(seconds))},
                          {"coinsEarned", talon::toJson(summarise(coins))},
                          {"damageTaken", talon::toJson(summarise(damage))},
                          {"revives", talon::toJson(summarise(revives))},
                          {"specialAttacks", talon::toJson(summarise(charges))},
                          {"failures", failures}});
    }
    return {{"runs", runs_.size()}, {"quests", quests}, {"questsCompletedOnEverySeed", completedQuests}};
}

std::string BalanceReport::toHtml() const {
    // Being const, the JSON cannot gain a missing key on lookup, so each key read below must be
    // one that toJson writes.
    const nlohmann::json report = toJson();
    const auto& quests = report["quests"];
    std::ostringstream html;
    html << R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Talon: quest balance</title>
<style>
body{font-family:sans-serif;margin:24px;color:#222;background:#fafaf7}
h1{font-size:22px;margin:0 0 4px} p.lead{margin:0 0 16px;color:#555}
figure{margin:0 0 18px;background:#fff;border:1px solid #ddd;border-radius:6px;padding:8px}
svg{width:100%;max-width:900px;height:auto;display:block}
.title{font-size:14px;font-weight:bold;fill:#222}.axis{font-size:10px;fill:#555}
.grid{stroke:#e4e4e4;stroke-width:1}.none{font-size:13px;font-weight:bold;fill:#c8553d}.bar{fill:#4a7bb7}.bar.bad{fill:#c8553d}.whisker{stroke:#222;stroke-width:1.5}
table{border-collapse:collapse;background:#fff;font-size:13px;width:100%;max-width:1200px}
th,td{border:1px solid #ddd;padding:4px 6px;text-align:left;vertical-align:top}
th{background:#eee} td.num{text-align:right;white-space:nowrap}
tr.bad td{background:#fbe9e5} tr.flaky td{background:#fdf5dc}
code{font-size:12px}
</style></head><body>
)";
    html << "<h1>Quest balance</h1><p class=\"lead\">" << report["runs"] << " bot runs over " << quests.size() << " quests; "
         << report["questsCompletedOnEverySeed"]
         << " completed on every seed. Red: a quest that failed on some seed; &#x2715;: never completed.</p>\n";
    html << barChart("Completion rate", "", quests, "", true);
    html << barChart("Game seconds to complete", "s", quests, "seconds", false);
    html << barChart("Coins earned", "coins", quests, "coinsEarned", false);
    html << barChart("Damage taken", "health bars", quests, "damageTaken", false);
    html << "<table><tr><th>quest</th><th>briefing</th><th>done</th><th>seconds (median, min–max)</th><th>coins</th><th>damage</th>"
            "<th>revives</th><th>special attacks</th><th>status</th></tr>\n";
    for (const auto& q : quests) {
        // Strings are fetched with get before output because streaming a JSON string would print
        // its quotation marks; numbers can be streamed as they are.
        const std::string status = q["status"].get<std::string>();
        // Compares against the exact texts set in toJson. Anything else, which means "sometimes
        // fails", gets the flaky colour, so rewording a status there changes the row colours here.
        html << "<tr class=\""
             << (status == "completed"             ? ""
                     : status == "cannot complete" ? "bad"
                                                   : "flaky")
             << "\"><td class=\"num\">" << q["quest"] << "</td><td>" << escape(q["briefing"].get<std::string>())
             << "</td><td class=\"num\">" << q["completed"] << "/" << q["runs"] << "</td><td class=\"num\">"
             << (q["completed"].get<int>() == 0 ? std::string("—")
                                                : fixed(q["seconds"]["median"].get<double>()) + " (" +
                         fixed(q["seconds"]["min"].get<double>()) + "–" + fixed(q["seconds"]["max"].get<double>()) + ")")
             << "</td><td class=\"num\">" << fixed(q["coinsEarned"]["mean"].get<double>(), 0) << "</td><td class=\"num\">"
             << fixed(q["damageTaken"]["mean"].get<double>(), 2) << "</td><td class=\"num\">"
             << fixed(q["revives"]["mean"].get<double>(), 1) << "</td><td class=\"num\">"
             << fixed(q["specialAttacks"]["mean"].get<double>(), 1) << "</td><td>" << escape(status);
        if (!q["explanation"].get<std::string>().empty()) html << ": " << escape(q["explanation"].get<std::string>());
        // Empty for a quest completed on all its seeds. Otherwise each failure adds a line to the
        // status cell, with the explanation and replay command only where the run supplied them.
        for (const auto& f : q["failures"]) {
            html << "<br>seed " << f["seed"] << ": " << escape(f["outcome"].get<std::string>());
            if (!f["explanation"].get<std::string>().empty()) html << " (" << escape(f["explanation"].get<std::string>()) << ")";
            if (!f["scenario"].get<std::string>().empty())
                html << " — replay: <code>talon run " << escape(f["scenario"].get<std::string>()) << "</code>";
        }
        html << "</td></tr>\n";
    }
    html << "</table>\n<p class=\"lead\">Seconds: game seconds from the briefing's confirm to the success panel. Coins: paid in during "
            "the run. Damage: health lost, in full bars. Means over the seeds.</p></body></html>\n";
    return html.str();
}

void BalanceReport::write(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    std::ofstream json(folder / "report.json", std::ios::trunc);
    json << toJson().dump(1) << '\n';
    std::ofstream html(folder / "report.html", std::ios::trunc);
    html << toHtml();
    // Tested after both files are written, so a failure of either one raises the same error.
    if (!json || !html) throw std::runtime_error(folder.string() + ": the report cannot be written");
}

}  // namespace talon
