/*
 * Plays an animator controller for one object: it keeps the parameter values and, per layer, the
 * current state, its elapsed time and the remaining cross-fade. Both lists follow the controller's
 * order, so the controller's indices address them directly. Callers set parameters by name, then
 * update advances each layer and fires at most one transition in it; play switches states
 * directly, and both end in enter. A wrong name, type or layer is logged and answered with a
 * neutral result, while a missing controller throws on construction.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include "platform/anim/AnimError.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace talon {
namespace {

std::string_view typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}

// Lives until program exit, so the name getters can return a reference even for a layer that does
// not exist.
const std::string& emptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller, std::string context)
    : controller_(std::move(controller)),
      context_(std::move(context)) {
    // Tests the member, because the argument has already been moved from.
    if (!controller_) throw AnimError("AnimatorStateMachine: expected a controller, got none");
    for (const auto& parameter : controller_->parameters()) values_.push_back(parameter.defaultValue);
    for (const auto& layer : controller_->layers()) layers_.push_back({layer.defaultState, 0.0, 0.0f});
}

void AnimatorStateMachine::logError(std::string_view text) const {
    std::string line = context_.empty() ? "Animator: " : "Animator on " + context_ + ": ";
    line += text;
    Log::error(line);
}

// Yields an index only if the declared type is accepted. The setters rely on this to keep each
// variant on its parameter's type, and the getters to call std::get without a throw. The error
// message names the first accepted type, so the main one belongs at the front of the list.
std::optional<std::size_t> AnimatorStateMachine::lookup(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                                                        std::string_view use) const {
    auto index = controller_->findParameter(name);
    std::string prefix = std::string(use) + ": ";
    if (!index) {
        logError(prefix + "unknown parameter \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    AnimatorParameterType type = controller_->parameters()[*index].type;
    if (std::find(accepted.begin(), accepted.end(), type) == accepted.end()) {
        logError(prefix + "parameter \"" + std::string(name) + "\" is " + std::string(typeName(type)) + ", expected " +
                 std::string(typeName(*accepted.begin())));
        return std::nullopt;
    }
    return index;
}

void AnimatorStateMachine::setFloat(std::string_view name, float value) {
    if (auto i = lookup(name, {AnimatorParameterType::Float}, "setFloat")) values_[*i] = value;
}

void AnimatorStateMachine::setBool(std::string_view name, bool value) {
    if (auto i = lookup(name, {AnimatorParameterType::Bool}, "setBool")) values_[*i] = value;
}

void AnimatorStateMachine::setInteger(std::string_view name, int value) {
    if (auto i = lookup(name, {AnimatorParameterType::Int}, "setInteger")) values_[*i] = value;
}

// The trigger stays set across updates until resetTrigger or a fired transition that tests it
// clears it.
void AnimatorStateMachine::setTrigger(std::string_view name) {
    if (auto i = lookup(name, {AnimatorParameterType::Trigger}, "setTrigger")) values_[*i] = true;
}

void AnimatorStateMachine::resetTrigger(std::string_view name) {
    if (auto i = lookup(name, {AnimatorParameterType::Trigger}, "resetTrigger")) values_[*i] = false;
}

float AnimatorStateMachine::getFloat(std::string_view name) const {
    auto i = lookup(name, {AnimatorParameterType::Float}, "getFloat");
    return i ? std::get<float>(values_[*i]) : 0.0f;
}

bool AnimatorStateMachine::getBool(std::string_view name) const {
    auto i = lookup(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "getBool");
    return i ? std::get<bool>(values_[*i]) : false;
}

int AnimatorStateMachine::getInteger(std::string_view name) const {
    auto i = lookup(name, {AnimatorParameterType::Int}, "getInteger");
    return i ? std::get<int>(values_[*i]) : 0;
}

const AnimatorState& AnimatorStateMachine::current(std::size_t layer) const {
    return controller_->layers()[layer].states[layers_[layer].state];
}

// With a length of 2 and 5 seconds played, a looping state gives 2.5 and any other gives 1. Loops
// are counted, not wrapped, so an exit time of 0.9 stays reached after the first pass.
float AnimatorStateMachine::normalizedTimeOf(const LayerState& layer, const AnimatorState& state) const {
    auto played = static_cast<float>(layer.time / state.length);
    return state.loop ? played : std::min(played, 1.0f);
}

bool AnimatorStateMachine::holds(const AnimatorCondition& condition) const {
    const AnimatorValue& value = values_[condition.parameter];
    // Both sides are exact as doubles, so int comparisons stay exact.
    auto number = [&value] {
        return std::holds_alternative<int>(value) ? static_cast<double>(std::get<int>(value)) : static_cast<double>(std::get<float>(value));
    };
    double threshold = condition.threshold;
    switch (condition.mode) {
        case AnimatorConditionMode::Greater: return number() > threshold;
        case AnimatorConditionMode::Less: return number() < threshold;
        // No tolerance applies: a parameter set to 0.1f differs from a threshold of 0.1, while
        // 0.5f equals 0.5.
        case AnimatorConditionMode::Equals: return number() == threshold;
        case AnimatorConditionMode::NotEquals: return number() != threshold;
        case AnimatorConditionMode::If: return std::get<bool>(value);
        case AnimatorConditionMode::IfNot: return !std::get<bool>(value);
    }
    return false;
}

bool AnimatorStateMachine::ready(const AnimatorTransition& transition, std::size_t layer) const {
    if (transition.exitTime && normalizedTimeOf(layers_[layer], current(layer)) < *transition.exitTime) {
        return false;
    }
    // True for an empty list, so a transition without conditions depends on its exit time alone,
    // or is ready at once if it has none.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const AnimatorCondition& c) { return holds(c); });
}

// Consumes each trigger the conditions name, so one setTrigger call does not fire again on the
// next update. Layers run in order and share the values, so a later layer already sees the trigger
// unset in the same update.
void AnimatorStateMachine::fire(const AnimatorTransition& transition, std::size_t layer) {
    for (const auto& condition : transition.conditions) {
        if (controller_->parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
            values_[condition.parameter] = false;
        }
    }
    enter(layer, transition.to, 0.0f, transition.duration);
}

void AnimatorStateMachine::enter(std::size_t layer, std::size_t state, float normalized, float blend) {
    LayerState& runtime = layers_[layer];
    runtime.state = state;
    // The state must be assigned first, because current reads it to find the length. Entering at
    // 0.5 in a state of length 2 starts at 1 second.
    runtime.time = static_cast<double>(normalized) * current(layer).length;
    runtime.blendLeft = blend;
}

void AnimatorStateMachine::update(float dt) {
    if (!enabled) return;
    // A zero, negative or NaN dt gives a step of 0: time stands still, but transitions are still
    // tested.
    float step = dt > 0.0f ? dt * std::max(speed, 0.0f) : 0.0f;
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        LayerState& runtime = layers_[layer];
        // The state's own speed scales its clip time but not the fade. With dt 0.1, machine speed
        // 2 and state speed 0.5, time grows by 0.1 and the fade shrinks by 0.2.
        runtime.time += static_cast<double>(step) * current(layer).speed;
        runtime.blendLeft = std::max(runtime.blendLeft - step, 0.0f);

        const auto& transitions = controller_->layers()[layer].transitions;
        const AnimatorTransition* chosen = nullptr;
        for (const auto& t : transitions) {
            // Skips transitions with a source state, and those that would re-enter the current
            // state without permission.
            if (t.from || (t.to == runtime.state && !t.canTransitionToSelf)) continue;
            if (ready(t, layer)) {
                chosen = &t;
                break;
            }
        }
        for (const auto& t : transitions) {
            if (chosen) break;
            // An empty source never equals a state index, so transitions from any state are not
            // tried twice. The first ready one in file order wins.
            if (t.from == runtime.state && ready(t, layer)) chosen = &t;
        }
        // The new state starts at time 0 and is not tested until the next update, so going from A
        // through B to C takes at least two updates.
        if (chosen) fire(*chosen, layer);
    }
}

bool AnimatorStateMachine::validLayer(std::size_t layer, std::string_view use) const {
    if (layer < layers_.size()) return true;
    logError(std::string(use) + ": no layer " + std::to_string(layer) + " (the controller has " + std::to_string(layers_.size()) + ")");
    return false;
}

bool AnimatorStateMachine::play(std::string_view stateName, std::size_t layer, std::optional<float> normalizedTime) {
    if (!validLayer(layer, "play")) return false;
    auto state = controller_->findState(layer, stateName);
    if (!state) {
        logError("play: unknown state \"" + std::string(stateName) + "\" in layer \"" + controller_->layers()[layer].name + "\"");
        return false;
    }
    // Without an explicit time, asking for the current state leaves its time and fade alone, so
    // calling play every frame does not restart it.
    if (!normalizedTime && *state == layers_[layer].state) return true;
    float start = normalizedTime.value_or(0.0f);
    // Negative and NaN start times become 0; values above 1 are kept. The zero fade makes this a
    // hard cut that also ends a running cross-fade.
    enter(layer, *state, start > 0.0f ? start : 0.0f, 0.0f);
    return true;
}

const std::string& AnimatorStateMachine::currentStateName(std::size_t layer) const {
    return validLayer(layer, "currentStateName") ? current(layer).name : emptyName();
}

const std::string& AnimatorStateMachine::currentClipName(std::size_t layer) const {
    return validLayer(layer, "currentClipName") ? current(layer).clip : emptyName();
}

float AnimatorStateMachine::normalizedTime(std::size_t layer) const {
    if (!validLayer(layer, "normalizedTime")) return 0.0f;
    return normalizedTimeOf(layers_[layer], current(layer));
}

bool AnimatorStateMachine::isInState(std::string_view stateName, std::size_t layer) const {
    return validLayer(layer, "isInState") && current(layer).name == stateName;
}

// A transition with a duration of 0 never shows up here, as its fade is over when it fires.
bool AnimatorStateMachine::isInTransition(std::size_t layer) const {
    return validLayer(layer, "isInTransition") && layers_[layer].blendLeft > 0.0f;
}

glm::vec3 AnimatorStateMachine::rootMotionVelocity() const {
    const AnimatorState& state = current(0);
    // Uses the unscaled time, since a finished state that does not loop must stop moving the
    // object.
    bool ended = !state.loop && layers_[0].time >= state.length;
    if (!enabled || ended) return glm::vec3(0.0f);
    // Only layer 0 contributes, and fades are ignored: the new state's velocity applies in full
    // once it is entered. Root motion of 2 m/s at state speed 1.5 and machine speed 2 gives 6 m/s.
    return state.rootMotion * (state.speed * std::max(speed, 0.0f));
}

}  // namespace talon
