/*
 * Turns a parsed JSON document into an AnimatorController, or throws AnimError at the first value
 * that breaks the format. fromJson reads the parameters first and then hands each layer to
 * LayerReader, which reads the states before the default and the transitions, so a name can be
 * turned into a vector position as soon as it is met. Reader makes the type and range checks; the
 * JSON pointer of the value in hand is passed down with it so that a failure can name the place.
 * The name maps built on the way stay in the controller and serve findParameter and findState.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimError.h"
#include "platform/core/JsonPointer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>

namespace talon {
namespace {

using nlohmann::json;
using NameIndex = std::map<std::string, std::size_t, std::less<>>;

/// JSON pointer of a member.
std::string child(const std::string& pointer, std::string_view key) { return pointer + "/" + pointerKey(key); }

// The form for array elements: "/layers" and 2 give "/layers/2". Digits need no escaping, so
// pointerKey is not used.
std::string child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Puts the separator before each word but the first: "name" and "type" give "name, type".
std::string joined(std::initializer_list<std::string_view> words) {
    std::string out;
    for (auto word : words) {
        if (!out.empty()) out += ", ";
        out += word;
    }
    return out;
}

/// Strict reading of one document: every failure names the file and the JSON pointer.
class Reader {
public:
    // Keeps a view, not a copy, so the text behind `where` must outlive the Reader.
    explicit Reader(std::string_view where) : where_(where) {}

    // Builds "FILE: /layers/0/name: message". The document root has an empty pointer, and that
    // part is then left out. Being noreturn, it lets callers use a value right after the check
    // that guards it.
    [[noreturn]] void fail(const std::string& pointer, std::string_view message) const {
        std::string text(where_);
        text += ": ";
        if (!pointer.empty()) text += pointer + ": ";
        text += message;
        throw AnimError(text);
    }

    // Names the JSON type found, not the value, as in "expected a string, got number".
    void expect(bool ok, const json& value, const std::string& pointer, std::string_view expected) const {
        if (!ok) fail(pointer, "expected " + std::string(expected) + ", got " + value.type_name());
    }

    /// An object holding only the allowed keys.
    void object(const json& value, const std::string& pointer, std::string_view what,
                std::initializer_list<std::string_view> allowed) const {
        expect(value.is_object(), value, pointer, what);
        // Checks the keys that are present, not those that are absent; required() does that. A
        // misspelt optional key thus fails here instead of quietly leaving its default in force.
        for (const auto& [key, member] : value.items()) {
            bool known = false;
            for (auto name : allowed) known = known || key == name;
            if (!known) {
                fail(child(pointer, key), "unknown key of " + std::string(what) + " (expected one of: " + joined(allowed) + ")");
            }
        }
    }

    // Returns a pointer into the document, valid as long as the document is neither changed nor
    // destroyed. A key whose value is null counts as present and fails the later type check.
    const json* optional(const json& object, std::string_view key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const json& required(const json& object, const std::string& pointer, std::string_view key) const {
        const json* value = optional(object, key);
        // Reported at the enclosing object, since a missing key has no place of its own.
        if (value == nullptr) fail(pointer, "missing required key " + inQuotes(key));
        return *value;
    }

    const json& array(const json& value, const std::string& pointer) const {
        expect(value.is_array(), value, pointer, "an array");
        return value;
    }

    std::string string(const json& value, const std::string& pointer) const {
        expect(value.is_string(), value, pointer, "a string");
        return value.get<std::string>();
    }

    std::string name(const json& value, const std::string& pointer) const {
        std::string text = string(value, pointer);
        if (text.empty()) fail(pointer, "expected a non-empty name");
        return text;
    }

    bool boolean(const json& value, const std::string& pointer) const {
        expect(value.is_boolean(), value, pointer, "true or false");
        return value.get<bool>();
    }

    double real(const json& value, const std::string& pointer) const {
        expect(value.is_number(), value, pointer, "a number");
        auto result = value.get<double>();
        // Tested as a float although a double is returned: 1e39 is finite as a double but too
        // large for a float. This keeps number() from returning infinity.
        if (!std::isfinite(static_cast<float>(result))) fail(pointer, "expected a finite number");
        return result;
    }

    float number(const json& value, const std::string& pointer) const { return static_cast<float>(real(value, pointer)); }

    // The minimum itself is accepted. `what` is the whole description for the message, so it has
    // to agree with the minimum passed.
    float atLeast(const json& value, const std::string& pointer, float minimum, std::string_view what) const {
        float result = number(value, pointer);
        if (result < minimum) fail(pointer, "expected " + std::string(what));
        return result;
    }

    int integer(const json& value, const std::string& pointer) const {
        // A number written as 2.0 is stored as floating point and is refused although it is whole;
        // the message then shows the number itself, as its type would not explain the failure.
        if (!value.is_number_integer()) {
            fail(pointer, "expected an integer, got " + (value.is_number() ? value.dump() : std::string(value.type_name())));
        }
        // Unsigned values are compared as 64-bit unsigned, because one above the signed range
        // would turn negative in the other branch and could pass. 3000000000 is refused, as the
        // largest int is 2147483647.
        bool fits = value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() && value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) fail(pointer, "expected an integer within the 32-bit range");
        return value.get<int>();
    }

private:
    std::string_view where_;
};

struct TypeName {
    std::string_view name;
    AnimatorParameterType type;
};

// Used in both directions: readParameter looks up a type by its name, and typeName looks up the
// name for messages. The error text in readParameter lists the same names by hand and must be kept
// in step.
constexpr TypeName kTypes[] = {
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
};

std::string_view typeName(AnimatorParameterType type) {
    for (const auto& entry : kTypes) {
        if (entry.type == type) return entry.name;
    }
    // Reached for a type that has no row in kTypes.
    return "?";
}

struct ModeName {
    std::string_view name;
    AnimatorConditionMode mode;
};

// The words accepted for "mode". Which of them a parameter may use is decided apart, by modeFits.
constexpr ModeName kModes[] = {
    {"greater", AnimatorConditionMode::Greater},     {"less", AnimatorConditionMode::Less}, {"equals", AnimatorConditionMode::Equals},
    {"notEquals", AnimatorConditionMode::NotEquals}, {"if", AnimatorConditionMode::If},     {"ifNot", AnimatorConditionMode::IfNot},
};

/// The condition modes that make sense for a parameter type, as written in content.
std::string_view modesFor(AnimatorParameterType type) {
    // Text for messages only. It has to say the same as modeFits, which makes the actual decision.
    switch (type) {
        case AnimatorParameterType::Float: return "greater or less";
        case AnimatorParameterType::Int: return "greater, less, equals or notEquals";
        case AnimatorParameterType::Bool: return "if or ifNot";
        case AnimatorParameterType::Trigger: return "if";
    }
    return "?";
}

// Floats get no equality test and triggers no negated one. Since equality fits Int alone,
// readCondition can demand a whole threshold for it.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEquals;
        case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Trigger: return mode == M::If;
    }
    return false;
}

// Reads the name and type before the default, because the type decides how the default is checked.
// `at` is the pointer of the whole parameter.
AnimatorParameter readParameter(const Reader& in, const json& value, const std::string& at) {
    in.object(value, at, "a parameter", {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = in.name(in.required(value, at, "name"), child(at, "name"));

    std::string typeAt = child(at, "type");
    std::string type = in.string(in.required(value, at, "type"), typeAt);
    const TypeName* known = nullptr;
    for (const auto& entry : kTypes) {
        if (entry.name == type) known = &entry;
    }
    if (known == nullptr) {
        in.fail(typeAt, "unknown parameter type " + inQuotes(type) + " (expected float, int, bool or trigger)");
    }
    parameter.type = known->type;

    const json* given = in.optional(value, "default");
    std::string defaultAt = child(at, "default");
    // A missing default becomes 0 or false. A given one must match the type: 1.5 is fine for a
    // float but refused for an int, and 1 is refused for a bool.
    switch (parameter.type) {
        case AnimatorParameterType::Float: parameter.defaultValue = given ? in.number(*given, defaultAt) : 0.0f; break;
        case AnimatorParameterType::Int: parameter.defaultValue = given ? in.integer(*given, defaultAt) : 0; break;
        case AnimatorParameterType::Bool: parameter.defaultValue = given ? in.boolean(*given, defaultAt) : false; break;
        case AnimatorParameterType::Trigger:
            if (given) in.fail(defaultAt, "a trigger has no default: it always starts unset");
            parameter.defaultValue = false;
            break;
    }
    return parameter;
}

// Keys that are left out keep the values a new AnimatorState starts with; "name" is the one that
// must be there.
AnimatorState readState(const Reader& in, const json& value, const std::string& at) {
    in.object(value, at, "a state", {"name", "clip", "length", "loop", "speed", "rootMotion"});
    AnimatorState state;
    state.name = in.name(in.required(value, at, "name"), child(at, "name"));
    // readTransition takes the word "any" in "from" as no particular state, so a state of that
    // name could never be chosen as a source.
    if (state.name == "any") in.fail(child(at, "name"), "\"any\" is reserved for transitions from any state");
    if (const json* clip = in.optional(value, "clip")) state.clip = in.string(*clip, child(at, "clip"));
    if (const json* length = in.optional(value, "length")) {
        std::string lengthAt = child(at, "length");
        state.length = in.number(*length, lengthAt);
        // Tested after rounding to float, so a tiny positive number such as 1e-50, which becomes
        // 0, is refused too.
        if (!(state.length > 0.0f)) in.fail(lengthAt, "expected a length in seconds above 0");
    }
    if (const json* loop = in.optional(value, "loop")) state.loop = in.boolean(*loop, child(at, "loop"));
    if (const json* speed = in.optional(value, "speed")) {
        // Zero is allowed, unlike for the length; negative speeds are not.
        state.speed = in.atLeast(*speed, child(at, "speed"), 0.0f, "a speed of 0 or more");
    }
    if (const json* motion = in.optional(value, "rootMotion")) {
        std::string motionAt = child(at, "rootMotion");
        const json& list = in.array(*motion, motionAt);
        // Checked before the loop, which reads exactly three elements and would otherwise ignore a
        // fourth.
        if (list.size() != 3) in.fail(motionAt, "expected [x, y, z] in m/s");
        for (std::size_t i = 0; i < 3; ++i) state.rootMotion[static_cast<int>(i)] = in.number(list[i], child(motionAt, i));
    }
    return state;
}

/// Reads one layer: its states first, then the default and the transitions that name them.
class LayerReader {
public:
    // Stores references, so the reader and both parameter containers must outlive this object, and
    // the parameters must be complete before a layer is read.
    LayerReader(const Reader& in, const NameIndex& parameterIndex, const std::vector<AnimatorParameter>& parameters)
        : in_(in),
          parameterIndex_(parameterIndex),
          parameters_(parameters) {}

    // Fills stateIndex as well as the returned layer; the caller passes an empty map for each
    // layer, so two layers may use the same state name.
    AnimatorLayer read(const json& value, const std::string& at, NameIndex& stateIndex) const {
        in_.object(value, at, "a layer", {"name", "default", "states", "transitions"});
        AnimatorLayer layer;
        layer.name = in_.name(in_.required(value, at, "name"), child(at, "name"));

        std::string statesAt = child(at, "states");
        const json& states = in_.array(in_.required(value, at, "states"), statesAt);
        if (states.empty()) in_.fail(statesAt, "expected at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            std::string stateAt = child(statesAt, i);
            AnimatorState state = readState(in_, states[i], stateAt);
            // The size before the push is the position this state is about to get, so the first
            // state maps to 0. emplace leaves an existing entry alone and reports false, which is
            // how a duplicate shows. The name is copied into the map here, before the state is
            // moved away.
            if (!stateIndex.emplace(state.name, layer.states.size()).second) {
                in_.fail(child(stateAt, "name"), "duplicate state " + inQuotes(state.name));
            }
            layer.states.push_back(std::move(state));
        }

        // Read after all states, so it may name any of them wherever the key stands in the
        // document.
        if (const json* first = in_.optional(value, "default")) {
            std::string defaultAt = child(at, "default");
            layer.defaultState = stateIn(layer, stateIndex, in_.name(*first, defaultAt), defaultAt);
        }

        if (const json* list = in_.optional(value, "transitions")) {
            std::string transitionsAt = child(at, "transitions");
            const json& transitions = in_.array(*list, transitionsAt);
            for (std::size_t i = 0; i < transitions.size(); ++i) {
                // Transitions keep their document order in the vector.
                layer.transitions.push_back(readTransition(transitions[i], child(transitionsAt, i), layer, stateIndex));
            }
        }
        return layer;
    }

private:
    // Turns a state name into its position in layer.states; `at` is the place of the reference, so
    // an unknown name is reported where it is used.
    std::size_t stateIn(const AnimatorLayer& layer, const NameIndex& stateIndex, const std::string& name, const std::string& at) const {
        auto it = stateIndex.find(name);
        if (it == stateIndex.end()) {
            in_.fail(at, "unknown state " + inQuotes(name) + " in layer " + inQuotes(layer.name));
        }
        return it->second;
    }

    // Needs the layer with its states already filled in: it resolves both ends by name and looks
    // at the source state's loop flag.
    AnimatorTransition readTransition(const json& value, const std::string& at, const AnimatorLayer& layer,
                                      const NameIndex& stateIndex) const {
        in_.object(value, at, "a transition", {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition transition;
        std::string fromAt = child(at, "from");
        std::string from = in_.name(in_.required(value, at, "from"), fromAt);
        // For "any", `from` stays empty, and the checks below use that to tell the two kinds of
        // transition apart.
        if (from != "any") transition.from = stateIn(layer, stateIndex, from, fromAt);
        std::string toAt = child(at, "to");
        transition.to = stateIn(layer, stateIndex, in_.name(in_.required(value, at, "to"), toAt), toAt);

        if (const json* list = in_.optional(value, "conditions")) {
            std::string conditionsAt = child(at, "conditions");
            const json& conditions = in_.array(*list, conditionsAt);
            for (std::size_t i = 0; i < conditions.size(); ++i) {
                transition.conditions.push_back(readCondition(conditions[i], child(conditionsAt, i)));
            }
        }
        if (const json* exit = in_.optional(value, "exitTime")) {
            std::string exitAt = child(at, "exitTime");
            float exitTime = in_.atLeast(*exit, exitAt, 0.0f, "a normalized time of 0 or more");
            // A source that does not loop stops at 1, so 1.0 is accepted for it and 1.5 refused; a
            // looping one may have 2.5, halfway through its third round. A transition from "any"
            // has no single source to check against.
            if (transition.from && !layer.states[*transition.from].loop && exitTime > 1.0f) {
                in_.fail(exitAt, "exitTime is never reached: state " + inQuotes(from) + " does not loop and holds at normalized time 1");
            }
            transition.exitTime = exitTime;
        }
        if (const json* duration = in_.optional(value, "duration")) {
            transition.duration = in_.atLeast(*duration, child(at, "duration"), 0.0f, "a duration in seconds of 0 or more");
        }
        if (const json* self = in_.optional(value, "canTransitionToSelf")) {
            std::string selfAt = child(at, "canTransitionToSelf");
            // Refused even when the value is false, because the key has no meaning for a named
            // source.
            if (transition.from) in_.fail(selfAt, "only a transition from \"any\" can have canTransitionToSelf");
            transition.canTransitionToSelf = in_.boolean(*self, selfAt);
        }
        // An empty "conditions" array counts the same as a missing one.
        if (transition.conditions.empty() && !transition.exitTime) {
            in_.fail(at,
                     "expected conditions or an exitTime: without either the transition would fire "
                     "on every update");
        }
        return transition;
    }

    // Resolves the parameter first, since its type decides which modes fit and whether a threshold
    // is needed.
    AnimatorCondition readCondition(const json& value, const std::string& at) const {
        in_.object(value, at, "a condition", {"parameter", "mode", "threshold"});
        AnimatorCondition condition;
        std::string parameterAt = child(at, "parameter");
        std::string name = in_.name(in_.required(value, at, "parameter"), parameterAt);
        auto found = parameterIndex_.find(name);
        if (found == parameterIndex_.end()) in_.fail(parameterAt, "unknown parameter " + inQuotes(name));
        // The condition stores a position in the parameter list, not the name, so that list must
        // keep its order once conditions have been read.
        condition.parameter = found->second;
        const AnimatorParameter& parameter = parameters_[condition.parameter];

        std::string modeAt = child(at, "mode");
        std::string mode = in_.string(in_.required(value, at, "mode"), modeAt);
        const ModeName* known = nullptr;
        for (const auto& entry : kModes) {
            if (entry.name == mode) known = &entry;
        }
        if (known == nullptr) {
            in_.fail(modeAt, "unknown mode " + inQuotes(mode) + " (expected greater, less, equals, notEquals, if or ifNot)");
        }
        condition.mode = known->mode;
        if (!modeFits(condition.mode, parameter.type)) {
            in_.fail(modeAt,
                     "mode " + inQuotes(mode) + " does not fit " + std::string(typeName(parameter.type)) + " parameter " + inQuotes(name) +
                         " (expected " + std::string(modesFor(parameter.type)) + ")");
        }

        const json* threshold = in_.optional(value, "threshold");
        std::string thresholdAt = child(at, "threshold");
        // Numeric parameters must have a threshold and the others must not, so a stray one on a
        // bool is reported instead of ignored.
        bool compares = parameter.type == AnimatorParameterType::Float || parameter.type == AnimatorParameterType::Int;
        if (compares && threshold == nullptr) in_.fail(at, "missing required key \"threshold\" for mode " + inQuotes(mode));
        if (!compares && threshold != nullptr) in_.fail(thresholdAt, "mode " + inQuotes(mode) + " takes no threshold");
        if (threshold != nullptr) {
            // Equality needs a whole number. An int parameter with "greater" may have 2.5, which 3
            // passes and 2 does not, and it is read by real() without rounding to float: 16777217
            // would become 16777216.
            bool exact = condition.mode == AnimatorConditionMode::Equals || condition.mode == AnimatorConditionMode::NotEquals;
            // Float thresholds are rounded to float like the values they meet, so that a
            // value set to 0.1 is not "greater" than a threshold of 0.1.
            if (exact)
                condition.threshold = in_.integer(*threshold, thresholdAt);
            else if (parameter.type == AnimatorParameterType::Int)
                condition.threshold = in_.real(*threshold, thresholdAt);
            else
                condition.threshold = in_.number(*threshold, thresholdAt);
        }
        return condition;
    }

    // Borrowed from fromJson, where all three live until the last layer has been read.
    const Reader& in_;
    const NameIndex& parameterIndex_;
    const std::vector<AnimatorParameter>& parameters_;
};

}  // namespace

// The result is built in a local, so a failure at any depth leaves the caller without a half-read
// controller. `where` appears in messages only.
AnimatorController AnimatorController::fromJson(const json& document, std::string_view where) {
    Reader in(where);
    in.object(document, "", "an animator controller", {"parameters", "layers"});
    AnimatorController controller;

    if (const json* list = in.optional(document, "parameters")) {
        const json& parameters = in.array(*list, "/parameters");
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            std::string at = child("/parameters", i);
            AnimatorParameter parameter = readParameter(in, parameters[i], at);
            // As with states, the size before the push is the new parameter's position. The index
            // and the vector must grow together, or conditions would point at the wrong parameter.
            if (!controller.parameterIndex_.emplace(parameter.name, controller.parameters_.size()).second) {
                in.fail(child(at, "name"), "duplicate parameter " + inQuotes(parameter.name));
            }
            controller.parameters_.push_back(std::move(parameter));
        }
    }

    const json& layers = in.array(in.required(document, "", "layers"), "/layers");
    if (layers.empty()) in.fail("/layers", "expected at least one layer");
    // Created once the parameters are complete, so conditions in any layer can refer to any of
    // them, even if "layers" comes first in the document.
    LayerReader layerReader(in, controller.parameterIndex_, controller.parameters_);
    std::set<std::string, std::less<>> layerNames;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        std::string at = child("/layers", i);
        // One map per layer, added in the same order as layers_, so one layer number serves both.
        // The reference is used only until the next round, when emplace_back may move the maps.
        auto& stateIndex = controller.stateIndex_.emplace_back();
        AnimatorLayer layer = layerReader.read(layers[i], at, stateIndex);
        // Checked after the layer has been read, so an error inside a duplicate layer is reported
        // before the duplicate itself.
        if (!layerNames.insert(layer.name).second) in.fail(child(at, "name"), "duplicate layer " + inQuotes(layer.name));
        controller.layers_.push_back(std::move(layer));
    }
    return controller;
}

// Looks the view up directly, as the map's comparison accepts it without building a string. Names
// are case-sensitive.
std::optional<std::size_t> AnimatorController::findParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    if (it == parameterIndex_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::size_t> AnimatorController::findState(std::size_t layer, std::string_view name) const {
    // A layer number out of range gives the same empty result as an unknown name. This also covers
    // a negative int converted to size_t, which becomes a very large number.
    if (layer >= stateIndex_.size()) return std::nullopt;
    auto it = stateIndex_[layer].find(name);
    if (it == stateIndex_[layer].end()) return std::nullopt;
    return it->second;
}

}  // namespace talon
