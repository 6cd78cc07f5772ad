/*
 * Answers input queries by passing them to the InputState of the current InputSystem, with neutral
 * defaults when there is none. The system is looked up on each call, so no pointer is kept between
 * calls and a change of system shows at once.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace talon {
namespace {

const InputState* state() {
    const InputSystem* system = InputSystem::current();
    return system ? &system->state() : nullptr;
}

}  // namespace

bool Input::GetKey(std::string_view name) { return state() && state()->getKey(name); }
bool Input::GetKeyDown(std::string_view name) { return state() && state()->getKeyDown(name); }
bool Input::GetKeyUp(std::string_view name) { return state() && state()->getKeyUp(name); }
bool Input::GetButton(std::string_view name) { return state() && state()->getButton(name); }
bool Input::GetButtonDown(std::string_view name) { return state() && state()->getButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return state() && state()->getButtonUp(name); }
float Input::GetAxis(std::string_view name) { return state() ? state()->getAxis(name) : 0.0f; }
float Input::GetAxisRaw(std::string_view name) { return state() ? state()->getAxisRaw(name) : 0.0f; }

int Input::touchCount() { return state() ? static_cast<int>(state()->touchCount()) : 0; }

Touch Input::GetTouch(int index) {
    // The sign is checked before the cast, since -1 as std::size_t would become a huge index. An
    // index that is too large is left to InputState::getTouch, which logs it and returns the same
    // Canceled touch, so one bad call logs once.
    if (index >= 0 && state()) return state()->getTouch(static_cast<std::size_t>(index));
    Log::error("Input: getTouch: no touch " + std::to_string(index) + " (there are " + std::to_string(touchCount()) + ")");
    return {-1, glm::vec2(0.0f), TouchPhase::Canceled};
}

glm::vec2 Input::mousePosition() { return state() ? state()->mousePosition() : glm::vec2(0.0f); }
bool Input::GetMouseButton(int button) { return state() && state()->getMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return state() && state()->getMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return state() && state()->getMouseButtonUp(button); }

}  // namespace talon
