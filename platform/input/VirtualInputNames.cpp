/*
 * Checks input names against two fixed lists, one of keys and buttons and one of axes, and
 * suggests a near match for a misspelt one. The membership tests compare exactly, case included,
 * while the suggestions go through a case-blind edit distance. So "jump" is not a key, yet
 * closestKey turns it into "Jump".
 */
#include "platform/input/VirtualInputNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace talon::VirtualInputNames {
namespace {

const std::vector<std::string>& keys() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) out.emplace_back(1, c);
        for (int b = 0; b <= 6; ++b) out.push_back("Mouse" + std::to_string(b));
        for (const char* name :
             {"Space", "Escape", "Return", "Tab", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift",
              "LeftControl", "RightControl", "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"})
            out.emplace_back(name);
        return out;
    }();
    return names;
}

const std::array<std::string_view, 5> kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};

// The cast comes first because std::tolower is undefined for negative char values other than EOF.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance with swaps of neighbours (optimal string alignment), ignoring case.
std::size_t distance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i characters of a into the first j of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // For "Jmup" against "Jump", i = j = 3 takes d[1][1] + 1 = 1, where two replacements
            // would cost 2.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

template <class Names>
std::string closest(std::string_view name, const Names& names) {
    // A one-letter name is too short to guess from; a long one is compared only when it is close.
    if (name.size() < 2 || name.size() > 64) return {};
    std::string best;
    // Starting at 2 with a strict comparison accepts only distances 0 and 1, and the earliest name
    // wins a tie: "Fire4" gives "Fire1".
    std::size_t bestDistance = 2;
    for (const auto& known : names)
        if (const std::size_t d = distance(name, known); d < bestDistance) {
            best = std::string(known);
            bestDistance = d;
        }
    return best;
}

}  // namespace

bool isKey(std::string_view name) { return std::find(keys().begin(), keys().end(), name) != keys().end(); }

bool isAxis(std::string_view name) { return std::find(kAxes.begin(), kAxes.end(), name) != kAxes.end(); }

std::string closestKey(std::string_view name) { return closest(name, keys()); }

std::string closestAxis(std::string_view name) { return closest(name, kAxes); }

}  // namespace talon::VirtualInputNames
