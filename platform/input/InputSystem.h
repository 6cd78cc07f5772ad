#pragma once

#include "platform/core/Context.h"
#include "platform/core/EngineSystem.h"
#include "platform/input/InputState.h"

namespace talon {

/// The engine's input: owns the input state and starts its frame at the start of every engine
/// frame, so keys that went down or up last frame read as settled and tapped keys go up. Add it
/// to the engine before the systems that read input (the UI). The `Input` and `Cursor` facades
/// read the current one.
class InputSystem : public EngineSystem {
public:
    /// Becomes current.
    InputSystem();
    /// The previous system (or none) becomes current again.
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The live input system, or nullptr.
    static InputSystem* current();

    /// The state that scenario steps and on-screen controls press and game code reads.
    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    void beginFrame() override { state_.beginFrame(); }

private:
    InputState state_;
    ContextEntry<InputSystem> published_{this};
};

}  // namespace talon
