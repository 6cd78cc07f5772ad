#pragma once

#include <cstdint>
#include <type_traits>

namespace talon {

class Behaviour;

/// Per-frame hooks a behaviour type overrides; the engine keeps a list per hook and calls only
/// the behaviours whose type uses it, so idle components cost nothing per frame.
enum class Hook : std::uint8_t { Frame = 1, PhysicsStep = 2, LateFrame = 4 };
using HookMask = std::uint8_t;


/// The hooks that T overrides, found at compile time from the types of its member pointers.
template <class T>
constexpr HookMask hookMaskOf() {
    HookMask mask = 0;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) mask |= HookMask(Hook::Frame);
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>) mask |= HookMask(Hook::PhysicsStep);
    if (!std::is_same_v<decltype(&T::OnLateFrame), void (Behaviour::*)()>) mask |= HookMask(Hook::LateFrame);
    return mask;
}

}  // namespace talon
