#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class UiRenderer;

/// What the developer overlay (F2) shows besides the game's own lines.
struct FrameStats {
    double frameMs = 0;  ///< wall time between the last two presented frames
    double worldMs = 0;  ///< drawing the world, to its finished work; 0 when not timed
    double uiMs = 0;  ///< drawing the interface, to its finished work; 0 when not timed
    double worldCpuMs = 0;  ///< handing the world's drawing to the driver
    double uiCpuMs = 0;  ///< handing the interface's drawing to the driver
    std::size_t shapes = 0;
    int drawCalls = 0;
};

/// The developer overlay (F2): frame timings, the lines the game adds (quest counters against
/// targets, coins), the path of the object under the pointer, and the last ad records (network,
/// kind, action), so the waterfall can be watched as it runs.
class DeveloperOverlay {
public:
    /// Keeps the record when it is an "ad" record; the newest `kAdRecords` stay.
    void noteTrace(std::string_view type, const nlohmann::json& fields);
    void draw(UiRenderer& ui, const FrameStats& stats, const std::vector<std::string>& gameLines, const std::string& underPointer) const;

    /// The kept ad records as the overlay prints them, oldest first.
    const std::deque<std::string>& adRecords() const { return ads_; }
    static constexpr std::size_t kAdRecords = 6;

private:
    std::deque<std::string> ads_;
};

}  // namespace talon
