/*
 * Keeps the list of step kinds and checks scenario steps against it. Library functions fill the
 * list through add; read then finds a step's kind, tests its values with misfit and runs the
 * kind's own check, throwing at the first problem. The kinds live in a vector, so a pointer from
 * find holds only until the next add. A library has to be added before steps of its kinds are
 * read.
 */
#include "platform/runtime/StepRegistry.h"

#include "platform/core/ContentError.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"
#include "platform/input/VirtualInputNames.h"

#include <algorithm>
#include <stdexcept>

namespace talon {
namespace {

// Why `value` does not fit `key`, or empty when it does.
std::string misfit(const StepKey& key, const Json& value) {
    using Type = StepKey::Type;
    // A lambda, so the message and its excerpt are built only for a value that does not fit.
    const auto expected = [&] { return "expected " + key.form + ", got " + excerptOf(value); };
    switch (key.type) {
        case Type::Text: return value.is_string() ? "" : expected();
        case Type::Number:
            if (!value.is_number()) return expected();
            // Both bounds belong to the range: with min 0 and max 1, the value 1 fits and 1.5 does
            // not.
            return value.get<double>() >= key.min && value.get<double>() <= key.max ? "" : expected();
        case Type::Object: return value.is_object() ? "" : expected();
        case Type::NonEmptyObject: return value.is_object() && !value.empty() ? "" : "expected " + key.form + " with at least one key";
        case Type::Point:
        case Type::Vector: {
            const std::size_t size = key.type == Type::Point ? 2 : 3;
            // Iterating a scalar Json visits the value itself, so a bare 5 passes this test; the
            // is_array test below is what refuses it.
            const bool numbers = std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
            return value.is_array() && value.size() == size && numbers ? "" : expected();
        }
        case Type::TextList:
            // An empty list fits, because all_of holds when there are no elements.
            return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); }) ? ""
                                                                                                                            : expected();
        case Type::KeyName:
        case Type::AxisName: {
            if (!value.is_string()) return expected();
            const std::string name = value.get<std::string>();
            const bool axis = key.type == Type::AxisName;
            if (axis ? VirtualInputNames::isAxis(name) : VirtualInputNames::isKey(name)) return "";
            // May come back empty, and then the message carries no suggestion.
            const std::string guess = axis ? VirtualInputNames::closestAxis(name) : VirtualInputNames::closestKey(name);
            return std::string(axis ? "unknown axis \"" : "unknown key or button \"") + excerpt(name) + "\"" +
                (guess.empty() ? "" : " (did you mean \"" + guess + "\"?)");
        }
        case Type::Any: return "";
    }
    return "";
}

std::string kindList(const std::vector<StepKind>& kinds) {
    std::string out;
    // Three kinds a, b and c give "a, b or c", and two give "a or b". The test for i == 0 comes
    // first, so a single kind gets no separator.
    for (std::size_t i = 0; i < kinds.size(); ++i) out += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i].name;
    return out;
}

}  // namespace

StepRegistry& StepRegistry::instance() {
    static StepRegistry registry;
    return registry;
}

bool StepRegistry::addLibrary(void (*registerSteps)()) {
    if (std::find(libraries_.begin(), libraries_.end(), registerSteps) != libraries_.end()) return false;
    // Noted before the call, so a library that adds itself again while registering gets false
    // instead of recursing.
    libraries_.push_back(registerSteps);
    registerSteps();
    return true;
}

void StepRegistry::add(StepKind kind) {
    if (kind.name.empty() || !kind.apply) throw std::logic_error("a step kind needs a name and a handler");
    if (find(kind.name)) throw std::logic_error("the step kind \"" + kind.name + "\" is registered twice");
    // The kind's main value is described by a StepKey like the other keys, so read can check it
    // with the same lambda. Its name and required flag are set here, overwriting what the caller
    // put there.
    kind.value.name = kind.name;
    kind.value.required = true;
    kinds_.push_back(std::move(kind));
}

const StepKind* StepRegistry::find(std::string_view name) const {
    const auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const StepKind& k) { return k.name == name; });
    return it == kinds_.end() ? nullptr : &*it;
}

ScenarioStep StepRegistry::read(const Json& step, const std::string& file, const std::string& where) const {
    // This throws on every call, so the code after a fail may rely on the condition it tested,
    // such as kind not being null.
    const auto fail = [&](const std::string& at, const std::string& message) { throw ContentError::at(file, where + at, message); };
    if (!step.is_object()) fail("", "expected a step {\"at\": seconds, KIND: value}, got " + jsonTypeName(step));
    const StepKind* kind = nullptr;
    // The loop goes on after a match, because a second kind key in the same step has to be
    // refused.
    for (const auto& [name, value] : step.items())
        if (const StepKind* k = find(name)) {
            if (kind) fail("", "a step holds one action, found \"" + kind->name + "\" and \"" + name + "\"");
            kind = k;
        }
    if (!kind) fail("", "expected an action: " + kindList(kinds_));
    // A second pass, since which keys are allowed depends on the kind found in the first one.
    for (const auto& item : step.items()) {
        const std::string& name = item.key();
        if (name == "at" || name == kind->name) continue;
        if (std::none_of(kind->keys.begin(), kind->keys.end(), [&](const StepKey& k) { return k.name == name; }))
            fail("/" + pointerKey(name), "unknown key of a \"" + kind->name + "\" step");
    }
    // A missing optional key is accepted and a missing required one fails; a key that is present
    // must fit its type even when it is optional.
    const auto check = [&](const StepKey& key) {
        const auto it = step.find(key.name);
        if (it == step.end()) {
            if (key.required) fail("/" + pointerKey(key.name), "expected " + key.form + ": every \"" + kind->name + "\" step needs it");
            return;
        }
        if (const std::string problem = misfit(key, *it); !problem.empty()) fail("/" + pointerKey(key.name), problem);
    };
    check(kind->value);
    for (const StepKey& key : kind->keys) check(key);
    // Runs after the type checks, so the handler can count on a value that already fits the kind's
    // declared type.
    if (kind->check) {
        try {
            kind->check(step[kind->name], where + "/" + pointerKey(kind->name));
        } catch (const ContentError& e) {
            // The check is given only the pointer within the scenario, so the file name is put in
            // front here. Exceptions of other types pass through unchanged.
            throw ContentError(file + ": " + e.what());
        }
    }
    // The value of "at" has not been examined, and the time stays 0 for the caller to fill in. The
    // whole step object is kept, so a handler looks up its value under the kind's name.
    return ScenarioStep{0, kind->name, step, where};
}

}  // namespace talon
