/*
 * Forwards trace records and narration to two separately installed callbacks, and drops them while
 * none is set.
 */
#include "platform/core/Trace.h"

#include "platform/core/Json.h"

namespace talon::Trace {
namespace {

Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

void setSink(Sink s) { sink() = std::move(s); }

void record(std::string_view type, const nlohmann::json& fields) {
    if (sink()) sink()(type, fields);
}

// Passes an empty object rather than null, so a sink can treat fields as an object.
void record(std::string_view type) { record(type, Json::object()); }

// Lets a caller skip building fields nobody would receive.
bool active() { return static_cast<bool>(sink()); }

namespace {
std::function<void(std::string_view)>& narrator() {
    static std::function<void(std::string_view)> n;
    return n;
}
}  // namespace

void narrate(std::string_view text) {
    if (narrator()) narrator()(text);
}

void setNarrator(std::function<void(std::string_view)> n) { narrator() = std::move(n); }

}  // namespace talon::Trace
