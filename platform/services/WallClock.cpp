/*
 * Provides a wall clock made of a fixed UTC start, a fixed zone offset and an adjustable count of
 * elapsed seconds. The constructor takes the start from settings or the system clock, advance
 * changes only the elapsed part, and now adds the two.
 */
#include "platform/services/WallClock.h"

#include "platform/core/ContentError.h"
#include "platform/core/Settings.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace talon {
namespace {

/// Floor division, so that days before 1970 count down from -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// One second before 1970 in local time is -1, which floors to day -1; plain division would give
// day 0.
std::int64_t WallTime::localDay() const { return floorDiv(localSeconds(), 86400); }

std::int64_t SandboxWallClock::parseLocalDateTime(const std::string& text) {
    // Digits everywhere except the separators of "YYYY-MM-DDTHH:MM:SS".
    static const std::string shape = "dddd-dd-ddTdd:dd:dd";
    bool wellFormed = text.size() == shape.size();
    // The length is compared first, so text[i] stays in range, and the loop stops at the first
    // mismatch.
    for (std::size_t i = 0; wellFormed && i < shape.size(); ++i)
        wellFormed = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == shape[i];
    if (!wellFormed) throw std::invalid_argument("expected a local date and time \"YYYY-MM-DDTHH:MM:SS\", got \"" + text + "\"");
    // The shape check has left only digits in these ranges, so stoi cannot fail.
    auto number = [&](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) throw std::invalid_argument("\"" + text + "\" is not a day of the calendar");
    if (h > 23 || mi > 59 || s > 59) throw std::invalid_argument("\"" + text + "\" is not a time of day (00:00:00 to 23:59:59)");
    // For example, 1970-01-02T01:00:00 gives 1 * 86400 + 1 * 3600 = 90000.
    return std::int64_t{sys_days{date}.time_since_epoch().count()} * 86400 + h * 3600 + mi * 60 + s;
}

SandboxWallClock::SandboxWallClock() {
    const Settings& settings = Settings::current();
    const std::string start = settings.get<std::string>("/wall_clock/start");
    if (start.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        startUtc_ = static_cast<std::int64_t>(now);
        offset_ = static_cast<std::int32_t>(local.tm_gmtoff);
        // With an empty start the configured offset is not read at all.
        return;
    }
    const int offsetMinutes = settings.get<int>("/wall_clock/utc_offset_minutes");
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60)
        throw ContentError::at("settings", "/wall_clock/utc_offset_minutes",
                               "expected minutes from -840 to 840, got " + std::to_string(offsetMinutes));
    offset_ = offsetMinutes * 60;
    try {
        // The text is local time, so the offset is subtracted: 02:00 on 1970-01-01 at 120 minutes
        // east is 7200 - 7200 = 0 UTC.
        startUtc_ = parseLocalDateTime(start) - offset_;
    } catch (const std::invalid_argument& e) {
        throw ContentError::at("settings", "/wall_clock/start", e.what());
    }
}

// Floor also holds for a clock moved back: -0.5 elapsed seconds gives start - 1, not start.
WallTime SandboxWallClock::now() const {
    // Frame times come as floats: a microsecond of slack keeps 50 frames of 0.02 s one second.
    return {startUtc_ + static_cast<std::int64_t>(std::floor(elapsed_ + 1e-6)), offset_};
}

void SandboxWallClock::advance(double seconds) { elapsed_ += seconds; }

}  // namespace talon
