/*
 * Keeps keys, axes, touches and mouse button 0 as per-frame state. Presses and touches change it
 * at once, and beginFrame then ages it by one frame. Mouse button 0 runs through the same KeyState
 * helpers as the named keys, so a touch behaves on it like a tap.
 */
#include "platform/input/InputState.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace talon {

void InputState::startFrame(KeyState& key) {
    key.down = false;
    key.up = false;
    // Must follow the clearing above, or the "up" it sets would be wiped before anyone read it.
    if (key.releasePending) releaseKey(key);
}

void InputState::pressKey(KeyState& key) {
    key.releasePending = false;
    if (key.held) return;
    key.held = true;
    key.down = true;
}

void InputState::releaseKey(KeyState& key) {
    key.releasePending = false;
    if (!key.held) return;
    key.held = false;
    key.up = true;
}

void InputState::beginFrame() {
    for (auto& [name, key] : keys_) startFrame(key);
    // Ended touches go before the rest are marked Ended; the other way round, a touch would vanish
    // without its Ended frame.
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (auto& touch : touches_) touch.phase = TouchPhase::Ended;
    startFrame(mouse0_);
}

void InputState::press(std::string_view name) { pressKey(keys_.try_emplace(std::string(name)).first->second); }

void InputState::release(std::string_view name) {
    auto it = keys_.find(name);
    if (it != keys_.end()) releaseKey(it->second);
}

void InputState::tap(std::string_view name) {
    KeyState& key = keys_.try_emplace(std::string(name)).first->second;
    pressKey(key);
    // Set after pressKey, which clears the flag.
    key.releasePending = true;
}

const InputState::KeyState* InputState::find(std::string_view name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? nullptr : &it->second;
}

bool InputState::getKey(std::string_view name) const {
    const KeyState* key = find(name);
    return key != nullptr && key->held;
}

bool InputState::getKeyDown(std::string_view name) const {
    const KeyState* key = find(name);
    return key != nullptr && key->down;
}

bool InputState::getKeyUp(std::string_view name) const {
    const KeyState* key = find(name);
    return key != nullptr && key->up;
}

void InputState::setAxis(std::string_view name, float value) {
    // std::clamp would let NaN through, because its comparisons with NaN are false.
    if (std::isnan(value)) {
        Log::error("Input: setAxis: axis \"" + std::string(name) + "\" expected a number in -1..1, got NaN; kept its value");
        return;
    }
    axes_.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

float InputState::getAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputState::beginTouch(glm::vec2 screenPoint) {
    // Takes the lowest id not in the list, where touches that Ended this frame still count: if 0
    // has just ended, a new touch gets 1.
    int id = 0;
    auto taken = [this](int candidate) {
        return std::any_of(touches_.begin(), touches_.end(), [candidate](const Touch& touch) { return touch.fingerId == candidate; });
    };
    while (taken(id)) ++id;
    touches_.push_back({id, screenPoint, TouchPhase::Began});
    mousePosition_ = screenPoint;
    // If last frame's touch was released in this frame's beginFrame, button 0 now reads held, down
    // and up together.
    pressKey(mouse0_);
    mouse0_.releasePending = true;
}

Touch InputState::getTouch(std::size_t i) const {
    if (i < touches_.size()) return touches_[i];
    Log::error("Input: getTouch: no touch " + std::to_string(i) + " (there are " + std::to_string(touches_.size()) + ")");
    return {-1, glm::vec2(0.0f), TouchPhase::Canceled};
}

bool InputState::getMouseButton(int button) const { return button == 0 && mouse0_.held; }
bool InputState::getMouseButtonDown(int button) const { return button == 0 && mouse0_.down; }
bool InputState::getMouseButtonUp(int button) const { return button == 0 && mouse0_.up; }

}  // namespace talon
