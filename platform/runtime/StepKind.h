#pragma once

#include "platform/core/Json.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class Runtime;

/// One timed step of a scenario: `at` unscaled seconds since start, the kind's name ("click",
/// "press", ..., "expect") and the whole step object for its arguments.
struct ScenarioStep {
    double at = 0;
    std::string action;
    Json args;
    std::string where;  ///< JSON pointer of the step, for errors
};

/// What a step acts on while a run plays: the running game and the run's trace and verdict.
/// The scenario runner is one; a step's handler reaches the game only through it.
class StepRun {
public:
    virtual ~StepRun() = default;
    virtual Runtime& runtime() = 0;
    /// Unscaled seconds at the start of the current frame.
    virtual double time() const = 0;
    /// Writes a trace record of `type` with `fields`.
    virtual void record(std::string_view type, Json fields) = 0;
    /// Writes the screen as a PNG where there is one; headless, logs that it was skipped.
    virtual void screenshot(const std::filesystem::path& file) = 0;
    /// An expectation did not hold: the run goes on and ends with the status of a failed
    /// expectation; `message` goes to stderr.
    virtual void expectationFailed(const std::string& message) = 0;
};

/// What a key of a step holds; the step's own kind key included (`"tap": KEY`).
struct StepKey {
    enum class Type {
        Text,  ///< a string
        Number,  ///< a number within [min, max]
        Object,  ///< an object
        NonEmptyObject,  ///< an object with at least one key
        Point,  ///< [x, y]
        Vector,  ///< [x, y, z]
        TextList,  ///< an array of strings
        KeyName,  ///< a virtual key or button of the input package
        AxisName,  ///< a virtual axis of the input package
        Any,  ///< any value, checked by the handler
    };
    std::string name;
    Type type = Type::Text;
    /// How the reference writes the value: "PATH", "[x, y]", "number, -1 to 1".
    std::string form;
    bool required = false;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

/// A kind of scenario step, registered once with the StepRegistry: everything the scenario
/// reader, the runner, the bots and the step reference (`talon help run`) know of it.
struct StepKind {
    std::string name;
    /// The kind's own key: the value `"name": VALUE` holds. Always required.
    StepKey value;
    /// The other keys a step of this kind may hold besides "at".
    std::vector<StepKey> keys;
    /// One line for the reference: what the step does.
    std::string doc;
    /// Applies a step whose keys were checked against the above; throws std::exception when it
    /// cannot run (no such object, a bad value only the game can tell).
    std::function<void(StepRun& run, const ScenarioStep& step)> apply;
    /// Checks the kind's value further when the scenario is read (optional): what its type
    /// cannot say but needs no running game. Throws ContentError naming `where`, the pointer of
    /// the value, for one that cannot run.
    std::function<void(const Json& value, const std::string& where)> check = nullptr;
};

}  // namespace talon
