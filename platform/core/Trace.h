#pragma once

#include "platform/core/JsonFwd.h"

#include <functional>
#include <string_view>

namespace talon {

/// The run's trace: one JSON record per event worth replaying (scene changes, preference writes,
/// coins, time scale, analytics, ads, links, sounds). Subsystems record; the runner adds "t",
/// "frame" and "type" and writes JSON lines. Without a sink, records go nowhere.
namespace Trace {
using Sink = std::function<void(std::string_view type, const Json& fields)>;
void setSink(Sink sink);
/// Records an event of `type` with its fields (an object).
void record(std::string_view type, const Json& fields);
/// Records an event of `type` with no fields.
void record(std::string_view type);
bool active();

/// A line for a person following the run (`--narrate`): quest briefings, completions, revives.
void narrate(std::string_view text);
void setNarrator(std::function<void(std::string_view)> narrator);
}  // namespace Trace

}  // namespace talon
