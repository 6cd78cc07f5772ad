/*
 * Forwards cursor requests to the CursorLock inside the current InputSystem's state, looked up
 * afresh on each call. Nothing is cached here, so switching systems also switches the cursor state
 * seen.
 */
#include "platform/input/Cursor.h"

#include "platform/input/InputSystem.h"

namespace talon {
namespace {

CursorLock* cursor() {
    InputSystem* system = InputSystem::current();
    return system ? &system->state().cursor : nullptr;
}

}  // namespace

CursorLockMode Cursor::lockState() { return cursor() ? cursor()->lockState : CursorLockMode::None; }

void Cursor::setLockState(CursorLockMode mode) {
    if (auto* c = cursor()) c->lockState = mode;
}

bool Cursor::visible() { return cursor() ? cursor()->visible : true; }

void Cursor::setVisible(bool visible) {
    if (auto* c = cursor()) c->visible = visible;
}

}  // namespace talon
