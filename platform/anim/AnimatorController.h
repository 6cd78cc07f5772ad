#pragma once

#include "platform/anim/AnimatorDefinitions.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// The data of an animator state machine: parameters and layers of states and transitions.
/// Immutable once loaded; one controller is shared by every AnimatorStateMachine that runs it.
/// The content format is described in docs/animator-format.md.
class AnimatorController {
public:
    /// Loads a controller strictly. Throws AnimError naming `where` (the content file) and the
    /// JSON pointer of the first bad value: an unknown key, a wrong type, a missing required key,
    /// a duplicate name, a transition to an unknown state, a condition on an unknown parameter or
    /// a condition mode that does not fit its parameter's type.
    static AnimatorController fromJson(const nlohmann::json& document, std::string_view where);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }

    /// Index of the parameter with this exact name, if any.
    std::optional<std::size_t> findParameter(std::string_view name) const;
    /// Index of the state with this exact name in a layer; empty for an unknown layer or state.
    std::optional<std::size_t> findState(std::size_t layer, std::string_view name) const;

private:
    AnimatorController() = default;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::map<std::string, std::size_t, std::less<>> parameterIndex_;
    std::vector<std::map<std::string, std::size_t, std::less<>>> stateIndex_;
};

}  // namespace talon
