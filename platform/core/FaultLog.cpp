/*
 * Turns a fault into one line of text and uses that line as the key of its counter. The first
 * report of a line is logged, later ones are counted, and flush() logs the totals and starts
 * afresh.
 */
#include "platform/core/FaultLog.h"

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace talon {

FaultLog::~FaultLog() { flush(); }

FaultLog& FaultLog::current() {
    static FaultLog fallback;
    FaultLog* provided = Context::current().find<FaultLog>();
    return provided ? *provided : fallback;
}

namespace {

std::string typeOf(const Component& component) { return component.typeName().empty() ? std::string("component") : component.typeName(); }

}  // namespace

std::string FaultLog::text(const Component& owner, std::string_view field, std::string_view message) {
    std::string line = typeOf(owner) + " on \"" + owner.object().path() + "\"";
    const Engine* engine = owner.object().engine();
    // An owner without an engine falls back to the context's current one; with neither, the line
    // names no hook.
    if (!engine) engine = Engine::currentOrNull();
    const Engine::RunningHook hook = engine ? engine->runningHook() : Engine::RunningHook{};
    if (!hook.name.empty()) {
        line.append(" in ").append(hook.name);
        // A hook of another component (a handler calling into this one) is named with its owner.
        const Object* caller = Object::lookup(hook.owner);
        // The cast gives null when the hook's owner is gone or is not a component; the hook's name
        // then stands alone.
        if (const auto* other = dynamic_cast<const Component*>(caller); other && other != &owner)
            line += " of " + typeOf(*other) + " on \"" + other->object().path() + "\"";
    }
    line += ": ";
    if (!field.empty()) line.append(field).append(" ");
    return line.append(message);
}

bool FaultLog::report(const Component& owner, std::string_view field, std::string_view message) {
    const std::string line = text(owner, field, message);
    // A new key starts at 0, so the first report makes it 1. A message with a changing number in
    // it makes a new key, and so a new log line, for each value.
    if (++counts_[line] > 1) return false;
    Log::error(line);
    return true;
}

int FaultLog::count(std::string_view line) const {
    auto it = counts_.find(line);
    return it == counts_.end() ? 0 : it->second;
}

void FaultLog::flush() {
    // The total includes the report already logged: three reports end as "(3 times)".
    for (const auto& [line, times] : counts_)
        if (times > 1) Log::error(line + " (" + std::to_string(times) + " times)");
    counts_.clear();
}

}  // namespace talon
