#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace talon {

/// The run's trace: one JSON record per event worth replaying (scene changes, preference writes,
/// coins, time scale, analytics, ads, links, sounds). Subsystems record; the runner adds "t",
/// "frame" and "type" and writes JSON lines. Without a sink, records go nowhere.
namespace Trace {
using Sink = std::function<void(std::string_view type, const nlohmann::json& fields)>;
void setSink(Sink sink);
/// Records an event of `type` with its fields (an object).
void record(std::string_view type, const nlohmann::json& fields = nlohmann::json::object());
bool active();

/// A line for a person following the run (`--narrate`): quest briefings, completions, revives.
void narrate(std::string_view text);
void setNarrator(std::function<void(std::string_view)> narrator);
}  // namespace Trace

}  // namespace talon
