/*
 * The constructor and destructor need no body, since a member publishes the system.
 */
#include "platform/input/InputSystem.h"

namespace talon {

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::current() { return Context::current().find<InputSystem>(); }

}  // namespace talon
