#pragma once

#include "platform/anim/AnimatorController.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// One running instance of an AnimatorController: parameter values and, per layer, the current
/// state and how far it has played.
///
/// Each `update(dt)` does, layer by layer in file order: advance the current state's time by
/// dt x state speed x `speed`; then try the layer's transitions from "any" state in file order,
/// then those from the current state in file order, and fire the first whose exit time is reached
/// and whose conditions all hold. At most one transition fires per layer per update. Firing makes
/// the target current at once (normalized time 0) and clears the triggers its conditions test;
/// triggers no transition used stay set. Layers share parameters, so a trigger consumed on layer 0
/// is no longer set for layer 1 in the same update.
///
/// Misuse from game code (an unknown parameter, a parameter of another type, an unknown state or
/// layer) writes one Log::error line and changes nothing, as engines do.
class AnimatorStateMachine {
public:
    /// `context` names the owner (an object path) in log lines. Throws AnimError when
    /// `controller` is null.
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller, std::string context = {});

    /// When false, `update` does nothing: states hold their time and no transition fires.
    /// Parameters can still be set.
    bool enabled = true;
    /// Playback rate of every layer (and of root motion); 1 is normal speed.
    float speed = 1.0f;

    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// 0 when the parameter is unknown or not a float.
    float getFloat(std::string_view name) const;
    /// Reads a bool, or whether a trigger is set; false when unknown or of another type.
    bool getBool(std::string_view name) const;
    /// 0 when the parameter is unknown or not an int.
    int getInteger(std::string_view name) const;

    /// Advances by `dt` seconds of scaled game time (negative counts as 0) and fires transitions.
    void update(float dt);

    /// Jumps to a state without blending. Without `normalizedTime`, playing the current state
    /// changes nothing (so calling it every frame keeps it playing) and another state starts at 0;
    /// with it, the state starts there. Returns false, with a log line, for an unknown layer or
    /// state.
    bool play(std::string_view stateName, std::size_t layer = 0, std::optional<float> normalizedTime = std::nullopt);

    std::size_t layerCount() const { return layers_.size(); }
    /// Empty for an unknown layer.
    const std::string& currentStateName(std::size_t layer = 0) const;
    /// The current state's clip; empty when the state has no clip or the layer is unknown.
    const std::string& currentClipName(std::size_t layer = 0) const;
    /// Fraction of the current state's length played since it became current: looping states
    /// keep counting (2.25 is a quarter into the third loop); others hold at 1 once at their end.
    float normalizedTime(std::size_t layer = 0) const;
    bool isInState(std::string_view stateName, std::size_t layer = 0) const;
    /// True while the cross-fade of the last fired transition on this layer is still running.
    bool isInTransition(std::size_t layer = 0) const;

    /// Layer 0's current state's root-motion velocity in m/s, local frame, scaled by the state's
    /// and the machine's speed; zero when disabled, when the state has none, or when a
    /// non-looping state holds at its end.
    glm::vec3 rootMotionVelocity() const;

    const AnimatorController& controller() const { return *controller_; }

private:
    struct LayerState {
        std::size_t state = 0;
        /// Seconds played in the current state, already scaled by the state's speed.
        double time = 0.0;
        /// Seconds of cross-fade still to run.
        float blendLeft = 0.0f;
    };

    /// Index of the named parameter if it has one of the accepted types; logs otherwise.
    std::optional<std::size_t> lookup(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                                      std::string_view use) const;
    bool validLayer(std::size_t layer, std::string_view use) const;
    const AnimatorState& current(std::size_t layer) const;
    float normalizedTimeOf(const LayerState& layer, const AnimatorState& state) const;
    bool holds(const AnimatorCondition& condition) const;
    bool ready(const AnimatorTransition& transition, std::size_t layer) const;
    void fire(const AnimatorTransition& transition, std::size_t layer);
    void enter(std::size_t layer, std::size_t state, float normalized, float blend);
    void logError(std::string_view text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string context_;
    std::vector<AnimatorValue> values_;
    std::vector<LayerState> layers_;
};

}  // namespace talon
