#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talon {

/// The definition structs of an animator controller, as loaded from content. They are plain,
/// immutable data shared by every state machine built on the same controller; names are
/// resolved to indices at load time so that the runtime never searches by name per frame.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// The value of a parameter: float for Float, int for Int, bool for Bool and Trigger (set or not).
using AnimatorValue = std::variant<float, int, bool>;

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Value at start (and after the machine is rebuilt). Triggers always start unset.
    AnimatorValue defaultValue = 0.0f;
};

struct AnimatorState {
    std::string name;
    /// Name of the clip this state plays; empty for a state without a clip.
    std::string clip;
    /// Seconds of the clip at speed 1; always > 0.
    float length = 1.0f;
    bool loop = false;
    /// Playback rate multiplier, >= 0 (0 freezes the state).
    float speed = 1.0f;
    /// Velocity in m/s, in the object's local frame, while this state plays at speed 1.
    glm::vec3 rootMotion{0.0f};
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEquals, If, IfNot };

struct AnimatorCondition {
    /// Index into AnimatorController::parameters().
    std::size_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// Compared with Float and Int parameters (exactly: both sides are doubles); unused by If
    /// and IfNot.
    double threshold = 0.0;
};

struct AnimatorTransition {
    /// Index of the source state in its layer; empty for a transition from any state.
    std::optional<std::size_t> from;
    std::size_t to = 0;
    /// All must hold for the transition to fire.
    std::vector<AnimatorCondition> conditions;
    /// Normalized time of the current state that must be reached before the transition may fire.
    std::optional<float> exitTime;
    /// Seconds of cross-fade; the target state is current from the moment the transition fires.
    float duration = 0.0f;
    /// Only for transitions from any state: whether it may fire while its target is current.
    bool canTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string name;
    std::size_t defaultState = 0;
    std::vector<AnimatorState> states;
    /// In file order; the machine tries transitions from any state first, then the current state's.
    std::vector<AnimatorTransition> transitions;
};

}  // namespace talon
