#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace talon {

/// One parameter of an analytics event: a name with a text or a whole-number value. The
/// service keeps the value's type, so a day number sent as an int is not a text "5".
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

}  // namespace talon
