#pragma once

#include "platform/services/ServicePort.h"

#include <cstdint>
#include <string>

namespace talon {

/// A moment of wall-clock time: the instant, and the local calendar it falls in.
struct WallTime {
    /// Seconds since 1970-01-01 00:00 UTC.
    std::int64_t utcSeconds = 0;
    /// Local time minus UTC, seconds.
    std::int32_t utcOffsetSeconds = 0;

    /// Seconds since 1970-01-01 00:00 of local time.
    std::int64_t localSeconds() const { return utcSeconds + utcOffsetSeconds; }
    /// The local calendar day: whole days since 1970-01-01 in local time (before it: negative).
    std::int64_t localDay() const;
    /// The UTC instant at which local day `day` begins, in this moment's offset.
    std::int64_t localDayStart(std::int64_t day) const { return day * 86400 - utcOffsetSeconds; }
};

/// The device's date and time, for what the game measures in days and minutes of the
/// player's own life rather than in game time (daily and timed rewards). It may jump, forwards
/// or backwards, whenever the player sets the device's clock.
class WallClock : public ServicePort<WallClock> {
public:
    static constexpr const char* portName = "WallClock";
    virtual ~WallClock() = default;
    /// The current date and time.
    virtual WallTime now() const = 0;
};

/// The runtime's wall clock. It starts at the local date and time of the "wall_clock" settings
/// ("start", "YYYY-MM-DDTHH:MM:SS", in a zone "utc_offset_minutes" east of UTC), or at the
/// system's clock and zone when "start" is empty; from there it runs with the frames' unscaled
/// time, and `advance` moves it as a player setting the clock would.
class SandboxWallClock : public WallClock {
public:
    /// Reads the "wall_clock" settings; throws ContentError for a start that is not a valid
    /// local date and time.
    SandboxWallClock();
    WallTime now() const override;
    /// Moves the clock by `seconds`; negative moves it back.
    void advance(double seconds);

    /// Parses "YYYY-MM-DDTHH:MM:SS" into seconds since 1970-01-01 00:00 of the same clock;
    /// throws std::invalid_argument naming what was expected.
    static std::int64_t parseLocalDateTime(const std::string& text);

private:
    std::int64_t startUtc_ = 0;
    std::int32_t offset_ = 0;
    double elapsed_ = 0;
};

}  // namespace talon
