#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/runtime/StepKind.h"

#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// Every kind of scenario step, each registered once as a StepKind: the scenario reader checks
/// steps against it, the runner applies them through it, and the step reference is written from
/// it. The runner's own kinds and each service's (the sandbox ad networks' "ads") are added by a
/// library function per folder, as component types are.
class StepRegistry {
public:
    static StepRegistry& instance();

    /// Runs `registerSteps` unless it already ran in this process; true when it ran now.
    bool addLibrary(void (*registerSteps)());
    /// Adds a kind; std::logic_error for one without a name or handler, or a name taken.
    void add(StepKind kind);
    const StepKind* find(std::string_view name) const;
    /// In the order they were added.
    const std::vector<StepKind>& kinds() const { return kinds_; }

    /// Checks one step object against its kind: exactly one kind key, no key the kind does not
    /// take besides "at", every value of its type and range, every required key there. Returns
    /// the step with `at` 0 and `where` set; throws ContentError naming `file` and the pointer
    /// below `where` that is wrong.
    ScenarioStep read(const Json& step, const std::string& file, const std::string& where) const;

private:
    std::vector<StepKind> kinds_;
    std::vector<void (*)()> libraries_;
};

}  // namespace talon
