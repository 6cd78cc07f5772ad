/*
 * Turns the results of bot runs and campaigns into one JSON report and draws an HTML page from
 * that same JSON. fromFolder() reads the result files and the constructor sorts them; toJson()
 * then groups the runs by quest, summarises each figure over the seeds, and adds the campaign,
 * earning, target and comparison sections. The targets are judged from sections already in the
 * report, so they have to come after those. toHtml() passes the JSON to the chart and table
 * helpers, which look values up by key, so a key renamed in one half must be renamed in the other.
 * setPrevious() has to be called before the report is produced for the comparison to appear.
 */
#include "bot/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace talon {
namespace {

// An empty set of points leaves the four figures at 0, which looks the same as a real 0. Readers
// tell the two apart by an empty perSeed or by the quest's completed count.
struct Summary {
    double min = 0, median = 0, mean = 0, max = 0;
    /// The value on each seed, in seed order.
    std::vector<std::pair<std::uint32_t, double>> perSeed;
};

// Sorts a copy of the values, so perSeed keeps the order it was given in. The values 10, 40 and 20
// give a median of 20 and a mean of 23.3; with an even count, such as 10, 20, 30 and 40, the
// median is the mean of the middle two, 25.
Summary summarise(const std::vector<std::pair<std::uint32_t, double>>& points) {
    Summary s;
    s.perSeed = points;
    std::vector<double> v;
    v.reserve(points.size());
    for (const auto& p : points) v.push_back(p.second);
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    const std::size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(n);
    return s;
}

nlohmann::json toJson(const Summary& s) {
    // Starting from an explicit array makes an empty summary come out as [] instead of null, so
    // the chart code can still loop over it and ask for its size.
    nlohmann::json seeds = nlohmann::json::array();
    for (const auto& [seed, value] : s.perSeed) seeds.push_back({{"seed", seed}, {"value", value}});
    return {{"min", s.min}, {"median", s.median}, {"mean", s.mean}, {"max", s.max}, {"perSeed", seeds}};
}

// Covers element text and attributes in double quotes. A single quote passes through unchanged, so
// an attribute that holds escaped text has to be written with double quotes. Text escaped twice
// would show the entities themselves on the page.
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
    // maxValue must be above 0, since the logarithm of 0 is minus infinity; both charts see to
    // that before they call. For 240, 240 / 5 = 48 gives a power of 10; steps of 10, 20 and 25
    // would need 24, 12 and 10 lines, and 50 needs 5, so the step is 50.
    const double power = std::pow(10.0, std::floor(std::log10(maxValue / 5.0)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::ceil(maxValue / (f * power) - 1e-9) <= 5) return f * power;
    return 10.0 * power;
}

/// Decimals that show a grid step exactly (2.5 needs one, 0.25 two).
int stepDigits(double step) {
    // The comparison needs a tolerance because a step such as 0.2 times a power of ten is not
    // exact in binary. The limit of three digits ends the loop for steps too fine to be shown
    // exactly.
    int digits = 0;
    while (digits < 3 && std::abs(step * std::pow(10.0, digits) - std::round(step * std::pow(10.0, digits))) > 1e-9) ++digits;
    return digits;
}

/// A bar chart of one value per quest; `range` draws each quest's min..max as a whisker.
std::string barChart(const std::string& title, const std::string& unit, const nlohmann::json& quests, const std::string& key, bool rate) {
    // Sizes are in viewBox units, with y growing downwards. The plot lies between top and height -
    // bottom, so it is 220 - 30 - 28 = 162 units high, and its base line is at y = 190.
    const double width = 900, height = 220, left = 50, bottom = 30, top = 28;
    const std::size_t n = quests.size();
    double maxValue = rate ? 1.0 : 0.0;
    for (const auto& q : quests) {
        // The scale follows the largest maximum, although the bars show medians, because the
        // whiskers and seed dots reach up to the maximum and would otherwise leave the plot.
        const double v = rate ? q["completionRate"].get<double>() : q[key]["max"].get<double>();
        maxValue = std::max(maxValue, v);
    }
    // With no quests, or with nothing but zeros, a top of 1 keeps the logarithm in gridStep() and
    // the divisions by maxValue below defined.
    if (maxValue <= 0) maxValue = 1;
    const double step = rate ? 0.25 : gridStep(maxValue);
    // The top of the scale is raised to a whole number of steps, so the highest grid line is the
    // upper edge of the plot: a maximum of 240 with a step of 50 gives 5 lines and a scale to 250.
    // The small subtraction stops a rounding error from adding an empty line when the maximum is
    // already a multiple of the step.
    const int lines = static_cast<int>(std::ceil(maxValue / step - 1e-9));
    maxValue = lines * step;
    const double plotH = height - bottom - top;
    const double slot = n ? (width - left - 10) / static_cast<double>(n) : 0;
    std::ostringstream svg;
    svg << "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\" aria-label=\""
        << escape(title) << "\">";
    svg << "<text x=\"" << left << "\" y=\"18\" class=\"title\">" << escape(title) << "</text>";
    for (int i = 0; i <= lines; ++i) {
        const double y = top + plotH - plotH * i / lines;
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 10 << "\" y1=\"" << y << "\" y2=\"" << y << "\" class=\"grid\"/>";
        // A rate chart has a fixed step of 0.25 and so four steps, which makes 25 * i the exact
        // percentage of each line.
        svg << "<text x=\"" << left - 6 << "\" y=\"" << y + 4 << "\" class=\"axis\" text-anchor=\"end\">"
            << (rate ? std::to_string(25 * i) + "%" : fixed(step * i, stepDigits(step))) << "</text>";
    }
    std::size_t i = 0;
    for (const auto& q : quests) {
        // Each bar fills 70 % of its slot with 15 % free on either side. Ten quests share 900 - 50
        // - 10 = 840 units, so a slot is 84 wide, a bar 58.8, and the first bar starts at 62.6.
        const double x = left + slot * static_cast<double>(i) + slot * 0.15;
        const double w = slot * 0.7;
        const double v = rate ? q["completionRate"].get<double>() : q[key]["median"].get<double>();
        // Heights are in proportion to the rounded scale: a median of 100 on a scale to 250 is 162
        // * 0.4 = 64.8 units, so the rectangle starts at y = 190 - 64.8 = 125.2.
        const double h = plotH * v / maxValue;
        // The colour comes from the completion rate in each chart, not from the value being drawn,
        // so a quest that failed on one seed is marked in the coins and health charts too.
        const bool bad = q["completionRate"].get<double>() < 1.0;
        svg << "<rect x=\"" << x << "\" y=\"" << top + plotH - h << "\" width=\"" << w << "\" height=\"" << h << "\" class=\""
            << (bad ? "bar bad" : "bar") << "\"><title>quest " << q["quest"] << ": "
            << (rate ? fixed(v * 100, 0) + "%" : fixed(v) + " " + unit) << "</title></rect>";
        if (q["completed"].get<int>() == 0) {
            // Nothing to draw for a quest never completed: mark it on the axis instead.
            svg << "<text x=\"" << x + w / 2 << "\" y=\"" << top + plotH - 4
                << "\" class=\"none\" text-anchor=\"middle\">&#x2715;<title>quest " << q["quest"] << ": never completed</title></text>";
        }
        // A quest without points for this figure gets no whisker or dots; this happens to the
        // seconds of a quest never completed, since failed runs add none. The check also keeps the
        // seed count used as a divisor below from being 0.
        if (!rate && !q[key]["perSeed"].empty()) {
            const double lo = top + plotH - plotH * q[key]["min"].get<double>() / maxValue;
            const double hi = top + plotH - plotH * q[key]["max"].get<double>() / maxValue;
            svg << "<line x1=\"" << x + w / 2 << "\" x2=\"" << x + w / 2 << "\" y1=\"" << lo << "\" y2=\"" << hi
                << "\" class=\"whisker\"/>";
            // Each seed's own value, spread across the bar so that equal values stay apart.
            const auto& seeds = q[key]["perSeed"];
            std::size_t k = 0;
            // Dots shrink when many seeds share a bar, within limits that keep them visible. On a
            // 58.8 wide bar, 3 seeds would allow a radius of 9.8 and get 2.2, while 40 seeds would
            // allow 0.735 and get 1.
            const double radius = std::clamp(w / static_cast<double>(seeds.size()) / 2, 1.0, 2.2);
            for (const auto& point : seeds) {
                // The half puts each dot in the middle of its share of the bar: with three seeds
                // they sit at one sixth, one half and five sixths of the width.
                const double px = x + w * (static_cast<double>(k) + 0.5) / static_cast<double>(seeds.size());
                const double py = top + plotH - plotH * point["value"].get<double>() / maxValue;
                svg << "<circle cx=\"" << px << "\" cy=\"" << py << "\" r=\"" << radius << "\" class=\"seed\"><title>quest " << q["quest"]
                    << ", seed " << point["seed"] << ": " << fixed(point["value"].get<double>()) << " " << escape(unit)
                    << "</title></circle>";
                ++k;
            }
        }
        svg << "<text x=\"" << x + w / 2 << "\" y=\"" << height - bottom + 14 << "\" class=\"axis\" text-anchor=\"middle\">" << q["quest"]
            << "</text>";
        ++i;
    }
    svg << "<text x=\"" << width - 10 << "\" y=\"" << height - 2 << "\" class=\"axis\" text-anchor=\"end\">quest"
        << (unit.empty() ? " (share of seeds completed)" : " (bar: median " + escape(unit) + "; dots: each seed; whisker: min to max)")
        << "</text>";
    svg << "</svg></figure>";
    return svg.str();
}

/// The wallet along each campaign, one line per seed, with the character shop's skins drawn as
/// the coins that buy them in order (the first skin is the one a player starts with).
std::string walletChart(const nlohmann::json& campaign) {
    const double width = 900, height = 240, left = 50, bottom = 30, top = 28;
    const auto& seeds = campaign["seeds"];
    const auto& skins = campaign["skins"];
    std::size_t quests = 0;
    // Starting at 1 keeps the scale above 0 when the campaigns hold no coins and no skin is on
    // sale, as gridStep() requires.
    double maxValue = 1;
    for (const auto& c : seeds) {
        // Campaigns can differ in length, so the x axis is laid out for the longest one and the
        // line of a shorter campaign ends early.
        quests = std::max(quests, c["coinsAtQuestStart"].size());
        for (const auto& v : c["coinsAtQuestStart"]) maxValue = std::max(maxValue, v.get<double>());
    }
    // Prices take part in the scale, so that the line of a skin no campaign could afford still
    // falls inside the plot.
    for (const auto& skin : skins) maxValue = std::max(maxValue, skin["price"].get<double>());
    const double step = gridStep(maxValue);
    const int lines = static_cast<int>(std::ceil(maxValue / step - 1e-9));
    maxValue = lines * step;
    const double plotH = height - bottom - top;
    // Points sit on the quests themselves, not in slots, so there is one gap fewer than there are
    // points: 31 quest starts leave 30 gaps of 840 / 30 = 28 units. A single start has no gap, and
    // 0 avoids dividing by zero.
    const double dx = quests > 1 ? (width - left - 10) / static_cast<double>(quests - 1) : 0;
    auto yOf = [&](double v) { return top + plotH - plotH * v / maxValue; };
    std::ostringstream svg;
    svg << "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height
        << "\" role=\"img\" aria-label=\"Wallet along the campaign\">";
    svg << "<text x=\"" << left << "\" y=\"18\" class=\"title\">Wallet along the campaign (no ads watched for coins)</text>";
    for (int i = 0; i <= lines; ++i)
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 10 << "\" y1=\"" << yOf(step * i) << "\" y2=\"" << yOf(step * i)
            << "\" class=\"grid\"/><text x=\"" << left - 6 << "\" y=\"" << yOf(step * i) + 4 << "\" class=\"axis\" text-anchor=\"end\">"
            << fixed(step * i, stepDigits(step)) << "</text>";
    // The campaign buys each skin in turn, so its wallet meets each price on its own.
    std::size_t k = 0;
    for (const auto& skin : skins) {
        const double y = yOf(skin["price"].get<double>());
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 10 << "\" y1=\"" << y << "\" y2=\"" << y << "\" class=\"price\"/>";
        // Labels step right along their lines, so that close prices do not write over each other.
        svg << "<text x=\"" << width - 14 - 170.0 * static_cast<double>(k++) << "\" y=\"" << y - 3
            << "\" class=\"axis\" text-anchor=\"end\">skin " << skin["skin"] << ": " << skin["price"] << " coins</text>";
    }
    for (const auto& c : seeds) {
        svg << "<polyline class=\"wallet\" points=\"";
        std::size_t q = 0;
        for (const auto& v : c["coinsAtQuestStart"]) svg << left + dx * static_cast<double>(q++) << ',' << yOf(v.get<double>()) << ' ';
        svg << "\"><title>seed " << c["seed"] << "</title></polyline>";
    }
    // Labelling each second quest leaves room for the numbers on a long campaign.
    for (std::size_t q = 0; q < quests; q += 2)
        svg << "<text x=\"" << left + dx * static_cast<double>(q) << "\" y=\"" << height - bottom + 14
            << "\" class=\"axis\" text-anchor=\"middle\">" << q << "</text>";
    svg << "<text x=\"" << width - 10 << "\" y=\"" << height - 2
        << "\" class=\"axis\" text-anchor=\"end\">quest (coins at its start, one line per seed)</text></svg></figure>";
    return svg.str();
}

/// The first quest at whose start the campaign's coins, with what it spent on skins before that
/// quest, reach `price`, or -1.
int firstQuestReaching(const Campaign& campaign, int price) {
    // Adds skin spending back to the coins in hand, so a campaign that already bought the earlier
    // skins is compared with the summed price it is asked about. For a price of 300, a wallet of
    // 120 at quest 5 after a 200 coin skin at quest 3 makes 320, so quest 5 is returned. A
    // purchase recorded for quest 5 itself is not yet added at quest 5, and coins spent on other
    // items are not added back.
    for (std::size_t q = 0; q < campaign.wallets.size(); ++q) {
        int onSkins = 0;
        for (const Campaign::Purchase& p : campaign.purchases)
            if (p.item.starts_with("skin") && p.quest < static_cast<int>(q)) onSkins += p.price;
        if (campaign.wallets[q].coins + onSkins >= price) return static_cast<int>(q);
    }
    return -1;
}

/// The quest on the way into which the campaign bought its `n`-th skin (0-based), or -1.
int questBuyingSkin(const Campaign& campaign, std::size_t n) {
    // The counter advances only when the item's name starts with "skin", because the left side of
    // && is tested first. With purchases of a skin, some other item and a skin, n = 1 finds the
    // third one.
    std::size_t seen = 0;
    for (const Campaign::Purchase& p : campaign.purchases)
        if (p.item.starts_with("skin") && seen++ == n) return p.quest;
    return -1;
}

/// The balance targets, each met or not, and the coins a minute of each way of earning.
std::string targetsSection(const nlohmann::json& targets, const nlohmann::json& earning) {
    std::ostringstream html;
    html << "<h2>Balance targets</h2><table><tr><th>target</th><th>figure</th><th>met</th></tr>\n";
    for (const auto& t : targets)
        html << "<tr class=\"" << (t["met"].get<bool>() ? "" : "bad") << "\"><td>" << escape(t["target"].get<std::string>()) << "</td><td>"
             << escape(t["figure"].get<std::string>()) << "</td><td>" << (t["met"].get<bool>() ? "yes" : "no") << "</td></tr>\n";
    html << "</table><h2>Earning</h2><table><tr><th>way</th><th>coins: total</th><th>game minutes spent on it: total</th>"
            "<th>coins a minute</th></tr>\n";
    auto row = [&](const std::string& way, const nlohmann::json& e) {
        html << "<tr><td>" << escape(way) << "</td><td class=\"num\">" << fixed(e["coins"].get<double>(), 0) << "</td><td class=\"num\">"
             << fixed(e["minutes"].get<double>()) << "</td><td class=\"num\">" << fixed(e["perMinute"].get<double>(), 0) << "</td></tr>\n";
    };
    row("questing (every coin over the quests' time)", earning["questing"]);
    // The ways come out in alphabetical order, since a JSON object of this library keeps its keys
    // sorted.
    for (const auto& [way, e] : earning["ways"].items()) row(way, e);
    html << "</table><p class=\"lead\">A way's minutes are the game time the bot spent after it: flying to the water and "
            "drinking, hunting, flying to a drop point, going to a body and eating.</p>\n";
    return html.str();
}

/// What changed since the earlier report.
std::string comparisonSection(const nlohmann::json& against) {
    std::ostringstream html;
    html << "<h2>Against " << escape(against["report"].get<std::string>()) << "</h2>";
    // An empty list returns before the table is opened, so the heading is followed by a sentence
    // instead of a header row with nothing under it.
    if (against["changes"].empty()) return html.str() + "<p class=\"lead\">No quest changed noticeably.</p>\n";
    html << "<table><tr><th>quest or skin</th><th>change</th><th>what (median)</th><th>before</th><th>after</th></tr>\n";
    // comparisonJson() gives an entry either a quest or a skin, never both, and the key that is
    // present decides the label. dump() turns the stored number into text.
    for (const auto& c : against["changes"])
        html << "<tr><td>" << (c.contains("quest") ? "quest " + c["quest"].dump() : "skin " + c["skin"].dump()) << "</td><td>"
             << escape(c["change"].get<std::string>()) << "</td><td>" << escape(c["what"].get<std::string>()) << "</td><td class=\"num\">"
             << fixed(c["before"].get<double>()) << "</td><td class=\"num\">" << fixed(c["after"].get<double>()) << "</td></tr>\n";
    html << "</table>\n";
    return html.str();
}

/// The campaign's wallet chart, the skins' table and each seed's purchases and retries.
std::string campaignSection(const nlohmann::json& campaign) {
    std::ostringstream html;
    html << "<h2>Campaign</h2>" << walletChart(campaign)
         << "<table><tr><th>skin</th><th>price</th><th>coins to own it and the skins before it</th>"
         << "<th>affordable at the start of quest (each seed)</th><th>bought on the way into quest (each seed)</th></tr>\n";
    for (const auto& skin : campaign["skins"]) {
        html << "<tr><td class=\"num\">" << skin["skin"] << "</td><td class=\"num\">" << skin["price"] << "</td><td class=\"num\">"
             << skin["coinsToOwn"] << "</td><td>";
        // The row has already opened the cell for the first column, so the separator is empty the
        // first time and closes one cell and opens the next the second time. A third column name
        // would work without further change.
        const char* separator = "";
        for (const char* column : {"affordableAtQuest", "boughtAtQuest"}) {
            html << separator;
            separator = "</td><td>";
            // A skin entry that lacks the column falls back to an empty array, which leaves the
            // cell blank but keeps the row's cells in line with the header.
            for (const auto& at : skin.value(column, nlohmann::json::array()))
                html << "seed " << at["seed"] << ": " << (at["quest"].get<int>() < 0 ? std::string("never") : at["quest"].dump()) << "; ";
        }
        html << "</td></tr>\n";
    }
    html << "</table><ul class=\"notes\">";
    for (const auto& c : campaign["seeds"]) {
        html << "<li>seed " << c["seed"] << ": " << (c["completed"].get<bool>() ? "every quest completed" : "stopped") << " after "
             << c["questsPlayed"] << " quests, " << c["retries"] << " retried";
        // Purchases are gathered by item, so repeated ones become one phrase: the same item bought
        // for 50 before quest 3 and for 50 before quest 7 reads as 100 coins in all, in quests 3,
        // 7. A new map entry starts with 0 coins and an empty list, which the two additions below
        // rely on.
        std::map<std::string, std::pair<int, std::string>> bought;
        for (const auto& p : c["purchases"]) {
            auto& [coins, before] = bought[p["item"].get<std::string>()];
            coins += p["price"].get<int>();
            before += (before.empty() ? "" : ", ") + p["quest"].dump();
        }
        for (const auto& [item, what] : bought)
            html << "; bought " << escape(item) << " for " << what.first << " coins in all (in quests " << what.second << ")";
        html << "</li>";
    }
    html << "</ul>\n";
    return html.str();
}

/// One row per quest, each column naming its statistic; failures with their unmet targets and replays.
std::string questTable(const nlohmann::json& quests) {
    std::ostringstream html;
    html << "<h2>Quests</h2><table><tr><th>quest</th><th>briefing</th><th>completed / runs</th><th>game seconds: median (min–max)</th>"
            "<th>coins earned: median</th><th>health lost: median % of max (max health)</th><th>deaths: total</th>"
            "<th>revives: total</th><th>special attacks: median</th><th>status</th></tr>\n";
    // The summaries store no sum, so it is recovered as mean times count: deaths of 0, 1 and 2
    // have a mean of 1 over 3 seeds, which gives 3. Printing without decimals hides the rounding
    // error of the division, and an empty summary gives 0.
    auto total = [](const nlohmann::json& summary) {
        return summary["mean"].get<double>() * static_cast<double>(summary["perSeed"].size());
    };
    for (const auto& q : quests) {
        const std::string status = q["status"].get<std::string>();
        html << "<tr class=\""
             << (status == "completed"             ? ""
                     : status == "cannot complete" ? "bad"
                                                   : "flaky")
             << "\"><td class=\"num\">" << q["quest"] << "</td><td>" << escape(q["briefing"].get<std::string>())
             << "</td><td class=\"num\">" << q["completed"] << "/" << q["runs"] << "</td><td class=\"num\">"
             << (q["completed"].get<int>() == 0 ? std::string("—")
                                                : fixed(q["seconds"]["median"].get<double>()) + " (" +
                         fixed(q["seconds"]["min"].get<double>()) + "–" + fixed(q["seconds"]["max"].get<double>()) + ")")
             << "</td><td class=\"num\">" << fixed(q["coinsEarned"]["median"].get<double>(), 0) << "</td><td class=\"num\">"
             << fixed(q["healthLostPercent"]["median"].get<double>(), 0) << "% (" << fixed(q["maxHealth"].get<double>(), 0)
             << ")</td><td class=\"num\">" << fixed(total(q["deaths"]), 0) << "</td><td class=\"num\">" << fixed(total(q["revives"]), 0)
             << "</td><td class=\"num\">" << fixed(q["specialAttacks"]["median"].get<double>(), 1) << "</td><td>" << escape(status);
        if (!q["explanation"].get<std::string>().empty()) html << ": " << escape(q["explanation"].get<std::string>());
        // Each failed run adds a line to the status cell, and parts that are empty are left out
        // together with their punctuation, so a run without a saved scenario shows no replay
        // command.
        for (const auto& f : q["failures"]) {
            html << "<br>seed " << f["seed"] << ": " << escape(f["outcome"].get<std::string>());
            if (!f["explanation"].get<std::string>().empty()) html << " (" << escape(f["explanation"].get<std::string>()) << ")";
            if (!f["unmet"].get<std::string>().empty()) html << "; left unmet: " << escape(f["unmet"].get<std::string>());
            if (!f["scenario"].get<std::string>().empty())
                html << " — replay: <code>talon run " << escape(f["scenario"].get<std::string>()) << "</code>";
        }
        html << "</td></tr>\n";
    }
    html << "</table>\n";
    return html.str();
}

}  // namespace

// Sorting here makes the report independent of the order in which the results were gathered.
// toJson() relies on it too: the runs of a quest reach the summaries in seed order, and the first
// run of a quest is the one with the lowest seed.
BalanceReport::BalanceReport(std::vector<QuestRun> runs, std::vector<Campaign> campaigns, std::vector<int> skinPrices)
    : runs_(std::move(runs)),
      campaigns_(std::move(campaigns)),
      skinPrices_(std::move(skinPrices)) {
    std::sort(runs_.begin(), runs_.end(),
              [](const QuestRun& a, const QuestRun& b) { return std::tie(a.quest, a.seed) < std::tie(b.quest, b.seed); });
    std::sort(campaigns_.begin(), campaigns_.end(), [](const Campaign& a, const Campaign& b) { return a.seed < b.seed; });
}

// The runs folder is required and the campaigns folder may be absent. A runs folder without
// results is accepted and leads to a report with no quests.
BalanceReport BalanceReport::fromFolder(const std::filesystem::path& folder, std::vector<int> skinPrices) {
    namespace fs = std::filesystem;
    const fs::path runsDir = folder / "runs";
    if (!fs::is_directory(runsDir)) throw std::runtime_error(runsDir.string() + ": no run results (expected the folder a sweep writes)");
    auto readEach = [](const fs::path& dir, auto&& read) {
        if (!fs::is_directory(dir)) return;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // The callback runs inside the try block, so a file that is valid JSON but not a valid
            // result is reported with its path just like one that cannot be parsed. One bad file
            // stops the whole load, because leaving it out would quietly change the figures.
            try {
                read(nlohmann::json::parse(in));
            } catch (const std::exception& e) {
                throw std::runtime_error(entry.path().string() + ": " + e.what());
            }
        }
    };
    std::vector<QuestRun> runs;
    std::vector<Campaign> campaigns;
    readEach(runsDir, [&](const nlohmann::json& j) { runs.push_back(QuestRun::fromJson(j)); });
    readEach(folder / "campaigns", [&](const nlohmann::json& j) { campaigns.push_back(Campaign::fromJson(j)); });
    return BalanceReport(std::move(runs), std::move(campaigns), std::move(skinPrices));
}

bool BalanceReport::allCompleted() const {
    // all_of is true for an empty range, so the first test is what keeps a report without runs
    // from counting as completed.
    return !runs_.empty() && std::all_of(runs_.begin(), runs_.end(), [](const QuestRun& r) { return r.completed(); });
}

nlohmann::json BalanceReport::campaignJson() const {
    nlohmann::json seeds = nlohmann::json::array();
    for (const Campaign& c : campaigns_) {
        nlohmann::json coins = nlohmann::json::array();
        for (const Wallet& w : c.wallets) coins.push_back(w.coins);
        nlohmann::json bought = nlohmann::json::array();
        for (const auto& p : c.purchases) bought.push_back({{"quest", p.quest}, {"item", p.item}, {"price", p.price}});
        int retries = 0;
        // A run of the same quest as the run just before it is a retry: quests 0, 1, 1, 1, 2 give
        // two. The loop starts at 1 because the first run has none before it.
        for (std::size_t i = 1; i < c.runs.size(); ++i) retries += c.runs[i].quest == c.runs[i - 1].quest ? 1 : 0;
        seeds.push_back({{"seed", c.seed},
                         {"completed", c.completed},
                         {"questsPlayed", c.wallets.empty() ? 0 : c.wallets.size() - 1},
                         {"retries", retries},
                         {"coinsAtQuestStart", coins},
                         {"purchases", bought}});
    }
    // Skins bought in the shop's order: the coins a player needs to own each, and the quest at
    // whose start each campaign first has them.
    nlohmann::json skins = nlohmann::json::array();
    // Two counters run beside the skin's number k, and both pass over skins that cost nothing.
    // With prices 0, 300 and 500, skin 1 needs 300 coins and is purchase 0, while skin 2 needs 800
    // and is purchase 1. Counting free skins in onSale would pair each skin with a later skin's
    // purchase.
    int toOwn = 0;
    std::size_t onSale = 0;
    for (std::size_t k = 0; k < skinPrices_.size(); ++k) {
        if (skinPrices_[k] <= 0) continue;
        toOwn += skinPrices_[k];
        nlohmann::json reached = nlohmann::json::array();
        nlohmann::json bought = nlohmann::json::array();
        for (const Campaign& c : campaigns_) {
            reached.push_back({{"seed", c.seed}, {"quest", firstQuestReaching(c, toOwn)}});
            bought.push_back({{"seed", c.seed}, {"quest", questBuyingSkin(c, onSale)}});
        }
        ++onSale;
        skins.push_back(
            {{"skin", k}, {"price", skinPrices_[k]}, {"coinsToOwn", toOwn}, {"affordableAtQuest", reached}, {"boughtAtQuest", bought}});
    }
    return {{"seeds", seeds}, {"skins", skins}};
}

nlohmann::json BalanceReport::earningJson() const {
    auto rate = [](double coins, double seconds) {
        // 900 coins in 180 s are 3 minutes and 300 coins a minute. No time at all gives a rate of
        // 0, which avoids a division by zero and cannot win the comparison of ways in
        // targetsJson().
        return nlohmann::json{{"coins", coins}, {"minutes", seconds / 60}, {"perMinute", seconds > 0 ? coins / (seconds / 60) : 0.0}};
    };
    std::map<std::string, std::pair<double, double>> ways;
    double coins = 0, seconds = 0;
    for (const QuestRun& r : runs_) {
        // Failed runs add neither coins nor time, so the rates describe completed quests and are
        // not lowered by time that ended in a failure.
        if (!r.completed()) continue;
        coins += r.coinsEarned;
        seconds += r.seconds;
        for (const auto& [way, e] : r.earnings) {
            ways[way].first += e.coins;
            ways[way].second += e.seconds;
        }
    }
    nlohmann::json byWay = nlohmann::json::object();
    // A quest's reward takes the whole quest to earn, which is questing itself.
    for (const auto& [way, e] : ways)
        if (way != "quest rewards" && way != "other") byWay[way] = rate(e.first, e.second);
    return {{"questing", rate(coins, seconds)}, {"ways", byWay}};
}

// Reads the finished parts of the report and not the runs, so quests and earning must already be
// present: looking up an absent key in a constant JSON object is not allowed in this library. The
// campaign is optional and is tested for.
nlohmann::json BalanceReport::targetsJson(const nlohmann::json& report) {
    nlohmann::json targets = nlohmann::json::array();
    const auto& quests = report["quests"];
    // Predator quests: those where the bird loses health at all.
    double lowest = 1e9, highest = 0;
    for (const auto& q : quests) {
        const double median = q["healthLostPercent"]["median"].get<double>();
        if (q["healthLostPercent"]["max"].get<double>() <= 0) continue;
        lowest = std::min(lowest, median);
        highest = std::max(highest, median);
    }
    const bool anyPredator = highest > 0;
    targets.push_back(
        {{"target", "every quest that costs health costs a visible share: a median of 10 to 60 % of the maximum"},
         {"figure", anyPredator ? fixed(lowest, 0) + " to " + fixed(highest, 0) + " %" : std::string("no quest costs health")},
         {"met", anyPredator && lowest >= 10 && highest <= 60}});
    double deadliest = 0;
    int deadliestQuest = -1;
    const std::size_t n = quests.size();
    // Starts at index 20 of 30 quests, and at 0 when there are ten or fewer; the test comes before
    // the subtraction because n is unsigned.
    for (std::size_t i = n > 10 ? n - 10 : 0; i < n; ++i) {
        const auto& q = quests[i];
        // A death on some seed counts as 100 %, and otherwise the worst seed's loss is used rather
        // than the median, as one dangerous run is enough for this target.
        const double worst = q["deaths"]["max"].get<double>() > 0 ? 100.0 : q["healthLostPercent"]["max"].get<double>();
        // The comma joins both assignments under the one condition. As the comparison is strict,
        // the earlier quest keeps the place in a tie, and the quest stays -1 if none of these
        // quests took any health.
        if (worst > deadliest) deadliest = worst, deadliestQuest = q["quest"].get<int>();
    }
    targets.push_back(
        {{"target", "a quest of the last ten can kill a careless bird: on some seed it takes 75 % of the maximum or more"},
         {"figure",
          deadliestQuest < 0 ? std::string("none") : "quest " + std::to_string(deadliestQuest) + ": " + fixed(deadliest, 0) + " %"},
         {"met", deadliest >= 75}});
    const auto& earning = report["earning"];
    const double questing = earning["questing"]["perMinute"].get<double>();
    // The figure names the best of the other ways, so a designer sees the margin.
    std::string best = "none";
    double bestRate = 0;
    // A way replaces the best one only with a higher rate, so when no way earned anything the
    // figure reads none and 0. A rate equal to questing still meets the target.
    for (const auto& [way, e] : earning["ways"].items())
        if (e["perMinute"].get<double>() > bestRate) best = way, bestRate = e["perMinute"].get<double>();
    targets.push_back(
        {{"target", "no way of earning pays more a minute than questing"},
         {"figure", "questing " + fixed(questing, 0) + " coins a minute; the best other way: " + best + " " + fixed(bestRate, 0)},
         {"met", bestRate <= questing}});
    if (report.contains("campaign") && !report["campaign"]["skins"].empty()) {
        const auto& skins = report["campaign"]["skins"];
        auto median = [](const nlohmann::json& reached) {
            std::vector<int> at;
            // A campaign that never had the coins is stored as -1, which would sort as the
            // earliest quest. Replaced by 1000 it sorts last: quests 4, -1 and 5 become 4, 5, 1000
            // with a median of 5. An even number of seeds takes the upper of the middle two.
            for (const auto& r : reached) at.push_back(r["quest"].get<int>() < 0 ? 1000 : r["quest"].get<int>());
            std::sort(at.begin(), at.end());
            return at.empty() ? 1000 : at[at.size() / 2];
        };
        // The skins are listed in shop order with rising totals, so the front one is the first a
        // player can buy and the back one needs the coins for all of them.
        const int first = median(skins.front()["affordableAtQuest"]);
        const int last = median(skins.back()["affordableAtQuest"]);
        const int count = static_cast<int>(n);
        targets.push_back({{"target",
                            "without ads, the first skin is affordable after a few quests (3 to 6) and the last near the end "
                            "(in the last six quests)"},
                           {"figure", "first at quest " + std::to_string(first) + ", last at quest " + std::to_string(last) + " (medians)"},
                           {"met", first >= 3 && first <= 6 && last >= count - 6 && last < count}});
    }
    return targets;
}

// Checks no more than that there is a list of quests; comparisonJson() tests for the measures
// inside each one, so a report with fewer of them can still be compared. As long as this has not
// been called, previous_ is null and the report has no comparison.
void BalanceReport::setPrevious(nlohmann::json previous, std::string from) {
    if (!previous.is_object() || !previous.contains("quests") || !previous["quests"].is_array())
        throw std::runtime_error(from + ": expected a balance report (report.json)");
    previous_ = std::move(previous);
    previousFrom_ = std::move(from);
}

// Lists what moved between two reports, going through the quests and skins of the later one. The
// wording follows the direction of the change, and each measure has its own threshold in the table
// below.
nlohmann::json BalanceReport::comparisonJson(const nlohmann::json& before, const nlohmann::json& after) {
    struct Measure {
        const char* key;
        const char* what;
        const char* grew;
        const char* shrank;
        double noticeable;  ///< a change smaller than this is noise
    };
    static const Measure measures[] = {{"seconds", "game seconds", "longer", "shorter", 5.0},
                                       {"healthLostPercent", "health lost, % of the maximum", "harder", "easier", 5.0},
                                       {"coinsEarned", "coins earned", "pays more", "pays less", 25.0}};
    // The map points into the earlier report instead of copying its quests, so that report must
    // stay unchanged while the map is in use.
    std::map<int, const nlohmann::json*> earlier;
    for (const auto& q : before["quests"])
        if (q.is_object() && q.contains("quest")) earlier[q["quest"].get<int>()] = &q;
    nlohmann::json changes = nlohmann::json::array();
    for (const auto& q : after["quests"]) {
        auto it = earlier.find(q["quest"].get<int>());
        // A quest that the earlier report does not have is passed over, and one that exists only
        // there is never looked up, so added and removed quests do not appear as changes.
        if (it == earlier.end()) continue;
        const nlohmann::json& was = *it->second;
        for (const Measure& m : measures) {
            if (!was.contains(m.key) || !was[m.key].contains("median")) continue;
            const double from = was[m.key]["median"].get<double>();
            const double to = q[m.key]["median"].get<double>();
            // A difference equal to the threshold is reported: a median going from 60 to 64
            // seconds is dropped, and one going from 60 to 65 is listed as longer.
            if (std::abs(to - from) < m.noticeable) continue;
            changes.push_back(
                {{"quest", q["quest"]}, {"what", m.what}, {"change", to > from ? m.grew : m.shrank}, {"before", from}, {"after", to}});
        }
        // The completion rate has no threshold, so one more or one fewer failed seed is enough to
        // be listed.
        if (was.contains("completionRate") && was["completionRate"] != q["completionRate"])
            changes.push_back(
                {{"quest", q["quest"]},
                 {"what", "completion rate"},
                 {"change", q["completionRate"].get<double>() < was["completionRate"].get<double>() ? "fails more" : "fails less"},
                 {"before", was["completionRate"]},
                 {"after", q["completionRate"]}});
    }
    // Skins: a skin affordable at an earlier quest got cheaper.
    if (before.contains("campaign") && after.contains("campaign")) {
        auto medianQuest = [](const nlohmann::json& skin) {
            std::vector<int> at;
            for (const auto& r : skin["affordableAtQuest"]) at.push_back(r["quest"].get<int>() < 0 ? 1000 : r["quest"].get<int>());
            std::sort(at.begin(), at.end());
            return at.empty() ? 1000 : at[at.size() / 2];
        };
        const auto& was = before["campaign"]["skins"];
        const auto& now = after["campaign"]["skins"];
        // Skins are paired by their position in the two lists, up to the end of the shorter one,
        // and the number shown comes from the later report.
        for (std::size_t k = 0; k < std::min(was.size(), now.size()); ++k) {
            const int from = medianQuest(was[k]), to = medianQuest(now[k]);
            if (from != to)
                changes.push_back({{"skin", now[k]["skin"]},
                                   {"what", "the quest at whose start it is affordable"},
                                   {"change", to < from ? "cheaper" : "dearer"},
                                   {"before", from},
                                   {"after", to}});
        }
    }
    return changes;
}

nlohmann::json BalanceReport::toJson() const {
    // Groups by pointer to avoid copying the runs; this method does not change runs_, so the
    // pointers stay valid. The map also puts the quests in rising order, which the charts and the
    // last ten quests of targetsJson() depend on.
    std::map<int, std::vector<const QuestRun*>> byQuest;
    for (const auto& r : runs_) byQuest[r.quest].push_back(&r);
    nlohmann::json quests = nlohmann::json::array();
    int completedQuests = 0;
    for (const auto& [quest, runs] : byQuest) {
        std::vector<std::pair<std::uint32_t, double>> seconds, coins, health, deaths, revives, charges;
        nlohmann::json failures = nlohmann::json::array();
        std::map<std::string, int> reasons;
        std::string briefing;
        for (const QuestRun* r : runs) {
            if (briefing.empty()) briefing = r->briefing;
            // These figures are taken from each run, failed or not, while the seconds below come
            // from completed runs alone. The number of seconds gathered is therefore also the
            // number of completed runs.
            coins.emplace_back(r->seed, r->coinsEarned);
            health.emplace_back(r->seed, 100 * r->healthLostShare());
            deaths.emplace_back(r->seed, r->deaths);
            revives.emplace_back(r->seed, r->revives);
            charges.emplace_back(r->seed, r->specialAttacks);
            if (r->completed()) {
                seconds.emplace_back(r->seed, r->seconds);
            } else {
                ++reasons[r->outcome];
                failures.push_back({{"seed", r->seed},
                                    {"outcome", r->outcome},
                                    {"explanation", r->explanation},
                                    {"unmet", r->unmet},
                                    {"scenario", r->scenario}});
            }
        }
        const int done = static_cast<int>(seconds.size());
        const int total = static_cast<int>(runs.size());
        std::string status = done == total ? "completed" : (done == 0 ? "cannot complete" : "sometimes fails");
        std::string why;
        // Counts equal outcomes, so three seeds of which two ended the same way read as that
        // outcome on 2 of 3 seeds. Different outcomes are joined by semicolons in alphabetical
        // order.
        for (const auto& [reason, count] : reasons)
            why += (why.empty() ? "" : "; ") + reason + " on " + std::to_string(count) + " of " + std::to_string(total) + " seeds";
        if (done == total) ++completedQuests;
        quests.push_back({{"quest", quest},
                          {"briefing", briefing},
                          {"runs", total},
                          {"completed", done},
                          {"completionRate", total ? static_cast<double>(done) / total : 0.0},
                          {"status", status},
                          {"explanation", why},
                          {"maxHealth", runs.front()->maxHealth},
                          {"seconds", talon::toJson(summarise(seconds))},
                          {"coinsEarned", talon::toJson(summarise(coins))},
                          {"healthLostPercent", talon::toJson(summarise(health))},
                          {"deaths", talon::toJson(summarise(deaths))},
                          {"revives", talon::toJson(summarise(revives))},
                          {"specialAttacks", talon::toJson(summarise(charges))},
                          {"failures", failures}});
    }
    nlohmann::json report{{"runs", runs_.size()}, {"quests", quests}, {"questsCompletedOnEverySeed", completedQuests}};
    // The section is left out when there are no campaigns, so readers have to ask whether it is
    // present before they use it, as toHtml() does.
    if (!campaigns_.empty()) report["campaign"] = campaignJson();
    report["earning"] = earningJson();
    // Has to follow the campaign and earning sections, which it reads. The comparison comes last
    // and is given the report built so far.
    report["targets"] = targetsJson(report);
    if (!previous_.is_null()) report["against"] = {{"report", previousFrom_}, {"changes", comparisonJson(previous_, report)}};
    return report;
}

std::string BalanceReport::toHtml() const {
    const nlohmann::json report = toJson();
    const auto& quests = report["quests"];
    std::ostringstream html;
    // The raw string is written out exactly as it stands. Its class names, such as bar, whisker,
    // seed and flaky, are the ones the helpers put into their elements, so the two have to change
    // together.
    html << R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Talon: quest balance</title>
<style>
body{font-family:sans-serif;margin:24px;color:#222;background:#fafaf7}
h1{font-size:22px;margin:0 0 4px} h2{font-size:17px;margin:20px 0 8px} p.lead{margin:0 0 16px;color:#555}
figure{margin:0 0 18px;background:#fff;border:1px solid #ddd;border-radius:6px;padding:8px}
svg{width:100%;max-width:900px;height:auto;display:block}
.title{font-size:14px;font-weight:bold;fill:#222}.axis{font-size:10px;fill:#555}
.grid{stroke:#e4e4e4;stroke-width:1}.none{font-size:13px;font-weight:bold;fill:#c8553d}.bar{fill:#4a7bb7}.bar.bad{fill:#c8553d}
.whisker{stroke:#222;stroke-width:1.5}.seed{fill:#15243a;stroke:#fff;stroke-width:0.3}
.wallet{fill:none;stroke:#4a7bb7;stroke-width:1.5;opacity:0.8}.price{stroke:#d98e04;stroke-width:1.2;stroke-dasharray:5 3}
table{border-collapse:collapse;background:#fff;font-size:13px;width:100%;max-width:1200px}
th,td{border:1px solid #ddd;padding:4px 6px;text-align:left;vertical-align:top}
th{background:#eee} td.num{text-align:right;white-space:nowrap}
tr.bad td{background:#fbe9e5} tr.flaky td{background:#fdf5dc}
code{font-size:12px} ul.notes{font-size:13px;color:#444;margin:6px 0 16px}
</style></head><body>
)";
    html << "<h1>Quest balance</h1><p class=\"lead\">" << report["runs"] << " bot runs over " << quests.size() << " quests; "
         << report["questsCompletedOnEverySeed"]
         << " completed on every seed. Red: a quest that failed on some seed; &#x2715;: never completed.</p>\n";
    // In rate mode the chart reads the completion rate directly, so the key is empty, and the
    // empty unit selects the caption about the share of seeds.
    html << barChart("Completion rate", "", quests, "", true);
    html << barChart("Game seconds to complete", "s", quests, "seconds", false);
    html << barChart("Coins earned", "coins", quests, "coinsEarned", false);
    html << barChart("Health lost", "% of the bird's maximum", quests, "healthLostPercent", false);
    html << targetsSection(report["targets"], report["earning"]);
    if (report.contains("against")) html << comparisonSection(report["against"]);
    if (report.contains("campaign")) html << campaignSection(report["campaign"]);
    html << questTable(quests);
    html
        << "<p class=\"lead\">Seconds: game seconds from the briefing's confirm to the success panel. Coins: paid in during "
           "the run. Health lost: every point lost, regained or not, as a share of the bird's real maximum in that quest (the bar "
           "shows health out of 100 and stays full above it). Deaths: times the health ran out; revives: offers taken.</p></body></html>\n";
    return html.str();
}

void BalanceReport::write(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    std::ofstream json(folder / "report.json", std::ios::trunc);
    // The JSON is built once here and again inside toHtml(); both come from the same unchanged
    // data, so the two files agree. The report.json written here has the form that setPrevious()
    // accepts for a later comparison.
    json << toJson().dump(1) << '\n';
    std::ofstream html(folder / "report.html", std::ios::trunc);
    html << toHtml();
    // Both streams are tested after both writes, so a failure of either file is reported once,
    // under the folder's name.
    if (!json || !html) throw std::runtime_error(folder.string() + ": the report cannot be written");
}

}  // namespace talon
