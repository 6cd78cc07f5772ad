/*
 * Compares two JSON values recursively, passing the same tolerance down, so it also applies to
 * numbers nested in arrays and objects.
 */
#include "scenario/ExpectedValue.h"

#include <cmath>

namespace talon {

bool meetsExpectation(const nlohmann::json& actual, const nlohmann::json& expected, double tolerance) {
    // Integers and floats compare as doubles, so 3 meets 3.05 at tolerance 0.1.
    if (actual.is_number() && expected.is_number()) return std::abs(actual.get<double>() - expected.get<double>()) <= tolerance;
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (!meetsExpectation(actual[i], expected[i], tolerance)) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // With equal sizes, finding each expected key in actual also rules out extra keys there.
        if (actual.size() != expected.size()) return false;
        for (auto& [key, value] : expected.items())
            if (!actual.contains(key) || !meetsExpectation(actual[key], value, tolerance)) return false;
        return true;
    }
    return actual == expected;
}

}  // namespace talon
