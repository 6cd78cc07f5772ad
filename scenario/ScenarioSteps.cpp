/*
 * Defines the step kinds a scenario can use, each pairing a JSON shape and a doc line with the
 * function that carries it out on the running game. A handler receives the run and the already
 * checked step, finds its target through the runtime, and throws when the target does not exist.
 * What a handler learns goes out through the run's record, narration and expectationFailed. The
 * kinds live in the shared StepRegistry, so callers obtain it through scenarioSteps(), which makes
 * sure the libraries have been added first.
 */
#include "scenario/ScenarioSteps.h"

#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/services/WallClock.h"
#include "platform/ui/UiSystem.h"
#include "scenario/ExpectedValue.h"
#include "scenario/ObjectPath.h"
#include "scenario/RunQuery.h"

#include <stdexcept>

namespace talon {
namespace {

using Type = StepKey::Type;

// Resolves references of scenario `set` and `move` values across the running game.
class RunReadContext : public ReadContext {
public:
    explicit RunReadContext(Runtime& runtime) : runtime_(runtime) {}
    SceneObject* findObject(std::string_view reference) override { return resolveObjectPath(runtime_.engine(), reference); }
    std::shared_ptr<void> findAsset(std::string_view kind, std::string_view name) override {
        try {
            return runtime_.content().asset(std::string(kind), std::string(name));
        } catch (const ContentError& e) {
            // A missing asset is turned into a FieldError, so whoever reads the field sees one
            // kind of error for a bad value, whether the text or the content is at fault.
            throw FieldError(e.what());
        }
    }

private:
    // Borrowed: set and move build a context on the stack for a single read, so it never outlives
    // the runtime.
    Runtime& runtime_;
};

// `query = value` pairs on one line, for the narration.
std::string narrated(const Json& values) {
    std::string out;
    // The separator goes before every pair but the first, and dump() keeps the quotes of texts:
    // {"a": 1, "b": "x"} becomes a = 1; b = "x".
    for (const auto& [query, value] : values.items()) out += (out.empty() ? "" : "; ") + query + " = " + value.dump();
    return out;
}

// The step's main value, stored under the name of its own kind: for {"tap": "E"} the action is
// "tap" and the result "E". Only for kinds whose value is a text, since get_ref throws on any
// other JSON type. The reference points into the step and is good only as long as the step lives.
const std::string& text(const ScenarioStep& step) { return step.args[step.action].get_ref<const std::string&>(); }

// Turns an unresolved path into an exception, so click and move never handle a null object. The
// engine's object is returned by reference, not copied.
SceneObject& object(StepRun& run, const ScenarioStep& step) {
    SceneObject* o = resolveObjectPath(run.runtime().engine(), text(step));
    if (!o) throw std::runtime_error("no object \"" + excerpt(text(step)) + "\"");
    return *o;
}

InputState& input(StepRun& run) { return run.runtime().input().state(); }

void call(StepRun& run, const ScenarioStep& step) {
    Engine& engine = run.runtime().engine();
    const MemberPath m = resolveMemberPath(engine, text(step));
    const HandlerInfo* h = m.type->handler(m.member);
    if (!h) throw std::runtime_error(m.type->name + " has no handler " + excerpt(m.member));
    // A step without "arg" passes JSON null here. The conversion stands outside guarded(), so an
    // argument that does not fit throws out of the step before the handler has started.
    const HandlerArg arg = convertArg(step.args.value("arg", Json()), h->arg);
    Json result;
    // The lambda writes into the local result by reference, which is why the record can be made
    // only after guarded() has returned.
    engine.guarded(m.component->handle(), h->name, [&] { result = h->call(*m.component, arg); });
    if (h->returnsValue) run.record("call", {{"path", text(step)}, {"result", result}});
}

void set(StepRun& run, const ScenarioStep& step) {
    const MemberPath m = resolveMemberPath(run.runtime().engine(), text(step));
    const FieldInfo* f = m.type->field(m.member);
    if (!f) throw std::runtime_error(m.type->name + " has no field " + excerpt(m.member));
    RunReadContext context(run.runtime());
    // Reads straight into the live component, with no setter in between. Indexing "value" without
    // a check relies on the kind declaring that key as required.
    f->read(m.component, step.args["value"], context);
}

// Resolves the object first, so a bad path fails even when neither key is given. Position and
// rotation are read and applied one after the other, and a key left out keeps the object's present
// value.
void move(StepRun& run, const ScenarioStep& step) {
    SceneObject& o = object(run, step);
    RunReadContext context(run.runtime());
    if (step.args.contains("position")) {
        Vec3 p;
        FieldCodec<Vec3>::read(p, step.args["position"], context);
        o.setPosition(p);
    }
    if (step.args.contains("rotation")) {
        Quat r;
        FieldCodec<Quat>::read(r, step.args["rotation"], context);
        o.setRotation(r);
    }
}

void inspect(StepRun& run, const ScenarioStep& step) {
    Json values = Json::object();
    // The values are keyed by query text, so a query listed twice runs twice but appears once,
    // with the later value.
    for (const auto& q : step.args["inspect"]) values[q.get<std::string>()] = runQuery(run.runtime(), q.get<std::string>());
    run.record("inspect", {{"values", values}});
    Trace::narrate("Inspect: " + narrated(values));
}

// Evaluates every query before reporting, so one mismatch does not hide the others. With {"a": 1,
// "b": 2} expected and b found to be 3, the record holds both values, met false, and one failed
// entry for b.
void expect(StepRun& run, const ScenarioStep& step) {
    const double tolerance = step.args.value("tolerance", 1e-6);
    Json values = Json::object();
    Json failed = Json::array();
    for (const auto& [q, expected] : step.args["expect"].items()) {
        values[q] = runQuery(run.runtime(), q);
        // Compares the stored value instead of querying again, so the value judged is the very one
        // that the record and the message show.
        if (!meetsExpectation(values[q], expected, tolerance))
            failed.push_back({{"query", q}, {"expected", expected}, {"actual", values[q]}});
    }
    const bool met = failed.empty();
    Json fields = {{"values", values}, {"met", met}};
    if (!met) fields["failed"] = failed;
    run.record("expect", fields);
    Trace::narrate(std::string(met ? "Expected: " : "Not as expected: ") + narrated(values));
    char when[32];
    // %g gives up to six significant digits and drops trailing zeros: 2.5 prints as 2.5, 1234.5678
    // as 1234.57.
    std::snprintf(when, sizeof when, "%g", run.time());
    // Each failed query gets its own message, after the record and narration of the whole step are
    // out.
    for (const auto& f : failed)
        run.expectationFailed("expectation of step " + step.where + " failed at " + when + " s: " + f["query"].get<std::string>() + " is " +
                              f["actual"].dump() + ", expected " + f["expected"].dump());
}

// About 31,700 years. Doubles of this size are still spaced about 0.0001 s apart.
constexpr double kMaxClockStep = 1e12;  // seconds: far past any calendar, still exact in a double

// What a player does: clicks, keys, axes, touches.
void addInputSteps(StepRegistry& steps) {
    // A path that finds no object throws in object() before the UI is asked; the refusals
    // described here concern objects that do exist.
    steps.add({"click",
               {"", Type::Text, "PATH"},
               {},
               "clicks the Button, Toggle or VirtualKeyButton at PATH as a player would: refused (and traced `accepted: false`) when it "
               "is inactive, hidden or not interactable; a VirtualKeyButton taps its key",
               [](StepRun& run, const ScenarioStep& step) { run.runtime().ui().click(object(run, step)); }});
    steps.add({"press",
               {"", Type::KeyName, "KEY"},
               {},
               "holds a virtual key or button down (`\"Fire1\"`, `\"Jump\"`, `\"E\"`) until released; a name the input package does "
               "not know is refused",
               [](StepRun& run, const ScenarioStep& step) { input(run).press(text(step)); }});
    steps.add({"release", {"", Type::KeyName, "KEY"}, {}, "lets it go", [](StepRun& run, const ScenarioStep& step) {
                   input(run).release(text(step));
               }});
    steps.add({"tap", {"", Type::KeyName, "KEY"}, {}, "down for one frame", [](StepRun& run, const ScenarioStep& step) {
                   input(run).tap(text(step));
               }});
    // The bounds belong to the key, so the handler does not clamp. Nothing recentres the axis by
    // itself: that takes another step with value 0.
    steps.add({"axis",
               {"", Type::AxisName, "NAME"},
               {{"value", Type::Number, "a number, -1 to 1", true, -1, 1}},
               "holds a virtual axis (`\"Vertical\"`, `\"Horizontal\"`, `\"Mouse X\"`, `\"Mouse Y\"`, `\"Mouse ScrollWheel\"`) at the "
               "value until changed",
               [](StepRun& run, const ScenarioStep& step) { input(run).setAxis(text(step), step.args["value"].get<float>()); }});
    // The value is an array, so it is read by key and not through text(). [960, 540] is the middle
    // of the reference screen.
    steps.add({"touch",
               {"", Type::Point, "[x, y]"},
               {},
               "a touch begins at that point of the 1920 x 1080 reference screen and ends the next frame; the UI element on top there "
               "is pressed",
               [](StepRun& run, const ScenarioStep& step) {
                   const Json& point = step.args["touch"];
                   input(run).beginTouch({point[0].get<float>(), point[1].get<float>()});
               }});
}

// Reaching into the game: handlers, fields, placing objects.
void addGameSteps(StepRegistry& steps) {
    steps.add({"call",
               {"", Type::Text, "\"PATH#Type.Handler\""},
               {{"arg", Type::Any, "value"}},
               "calls a registered control handler or operation; `arg` must match its argument (none, whole number, number, bool or "
               "text); an operation that returns a value (`EnemyTarget.EnableTarget` returns the marker's new state) writes a `call` "
               "record with it",
               call});
    steps.add({"set",
               {"", Type::Text, "\"PATH#Type.field\""},
               {{"value", Type::Any, "value", true}},
               "sets a registered field, the value written as in content (references as paths)",
               set});
    steps.add({"move",
               {"", Type::Text, "PATH"},
               {{"position", Type::Vector, "[x, y, z]"}, {"rotation", Type::Vector, "[x, y, z]"}},
               "places an object; rotation in Euler degrees; either may be left out",
               move});
}

// Looking at the game, and the device around it.
void addRunSteps(StepRegistry& steps) {
    steps.add({"inspect",
               {"", Type::TextList, "[QUERY, ...]"},
               {},
               "writes the queries' values to the trace (an `inspect` record), and prints them with `--narrate`",
               inspect});
    // At least one query is demanded because an empty object would leave the failed list empty and
    // count as met. The tolerance is optional and has a lower bound only.
    steps.add({"expect",
               {"", Type::NonEmptyObject, "{QUERY: value, ...}"},
               {{"tolerance", Type::Number, "a number, 0 or more", false, 0}},
               "compares each query's value with the one given (numbers within `tolerance`, default 0.000001); one that differs ends the "
               "run with status 3",
               expect});
    // The bounds are symmetric because the clock may also go back: -3600 sets it one hour earlier.
    steps.add(
        {"advance_clock",
         {"", Type::Number, "seconds", true, -kMaxClockStep, kMaxClockStep},
         {},
         "moves the device's date and time (the wall clock) by that many seconds, as a player changing the phone's clock would",
         [](StepRun& run, const ScenarioStep& step) { run.runtime().wallClock().advance(step.args["advance_clock"].get<double>()); }});
    steps.add({"screenshot",
               {"", Type::Text, "\"FILE.png\""},
               {},
               "in a window (`talon play --scenario`), writes the picture as a PNG; headless, logs `Screenshot FILE skipped: no window` "
               "and goes on (see [window.md](window.md))",
               [](StepRun& run, const ScenarioStep& step) { run.screenshot(text(step)); }});
}

}  // namespace

// Takes no arguments so that it can be handed to addLibrary as a plain function pointer.
void registerScenarioSteps() {
    StepRegistry& steps = StepRegistry::instance();
    addInputSteps(steps);
    addGameSteps(steps);
    addRunSteps(steps);
}

const StepRegistry& scenarioSteps() {
    // The static's initialiser runs once, even when several threads arrive together, so repeated
    // calls do not add the libraries again. Its value carries no meaning.
    static const bool registered = [] {
        StepRegistry::instance().addLibrary(&registerScenarioSteps);
        StepRegistry::instance().addLibrary(&registerSandboxSteps);
        return true;
    }();
    (void)registered;
    return StepRegistry::instance();
}

}  // namespace talon
