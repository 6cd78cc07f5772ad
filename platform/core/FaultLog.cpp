#include "platform/core/FaultLog.h"

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace talon {

FaultLog::~FaultLog() { flush(); }

FaultLog& FaultLog::current() {
    static FaultLog fallback;
    FaultLog* provided = Context::current().find<FaultLog>();
    return provided ? *provided : fallback;
}

std::string FaultLog::text(const Component& owner, std::string_view field, std::string_view message) {
    const std::string type = owner.typeName().empty() ? std::string("component") : owner.typeName();
    std::string line = type + " on \"" + owner.object().path() + "\": ";
    if (!field.empty()) line.append(field).append(" ");
    return line.append(message);
}

bool FaultLog::report(const Component& owner, std::string_view field, std::string_view message) {
    const std::string line = text(owner, field, message);
    if (++counts_[line] > 1) return false;
    Log::error(line);
    return true;
}

int FaultLog::count(const Component& owner, std::string_view field, std::string_view message) const {
    auto it = counts_.find(text(owner, field, message));
    return it == counts_.end() ? 0 : it->second;
}

void FaultLog::flush() {
    for (const auto& [line, times] : counts_)
        if (times > 1) Log::error(line + " (" + std::to_string(times) + " times)");
    counts_.clear();
}

}  // namespace talon
