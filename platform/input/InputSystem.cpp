#include "platform/input/InputSystem.h"

namespace talon {
namespace {

InputSystem*& currentInput() {
    static InputSystem* system = nullptr;
    return system;
}

}  // namespace

InputSystem::InputSystem() : previous_(currentInput()) { currentInput() = this; }

InputSystem::~InputSystem() {
    if (currentInput() == this) currentInput() = previous_;
}

InputSystem* InputSystem::current() { return currentInput(); }

}  // namespace talon
