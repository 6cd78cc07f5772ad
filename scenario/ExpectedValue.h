#pragma once

#include <nlohmann/json.hpp>

namespace talon {

/// Whether a queried value meets a scenario's expectation: numbers within `tolerance` of each
/// other (absolute), arrays element by element, objects key by key, anything else equal.
/// Null meets only null, so an expectation can say an object is absent.
bool meetsExpectation(const nlohmann::json& actual, const nlohmann::json& expected, double tolerance);

}  // namespace talon
