#pragma once

#include <cstdint>
#include <type_traits>

namespace talon {

class Behaviour;
class Collider;
struct Collision;

/// Hooks a behaviour type overrides. The engine keeps a list per frame hook and calls only the
/// behaviours whose type uses it, so idle components cost nothing per frame; the physics
/// system hands zone and impact events only to the behaviours that take them.
enum class Hook : std::uint8_t {
    Frame = 1,
    PhysicsStep = 2,
    LateFrame = 4,
    ZoneEnter = 8,
    ZoneStay = 16,
    ZoneExit = 32,
    Impact = 64,
};
using HookMask = std::uint8_t;


/// The hooks that T overrides, found at compile time from the types of its member pointers.
template <class T>
constexpr HookMask hookMaskOf() {
    HookMask mask = 0;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) mask |= HookMask(Hook::Frame);
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>) mask |= HookMask(Hook::PhysicsStep);
    if (!std::is_same_v<decltype(&T::OnLateFrame), void (Behaviour::*)()>) mask |= HookMask(Hook::LateFrame);
    if (!std::is_same_v<decltype(&T::OnZoneEnter), void (Behaviour::*)(Collider&)>) mask |= HookMask(Hook::ZoneEnter);
    if (!std::is_same_v<decltype(&T::OnZoneStay), void (Behaviour::*)(Collider&)>) mask |= HookMask(Hook::ZoneStay);
    if (!std::is_same_v<decltype(&T::OnZoneExit), void (Behaviour::*)(Collider&)>) mask |= HookMask(Hook::ZoneExit);
    if (!std::is_same_v<decltype(&T::OnImpact), void (Behaviour::*)(Collision&)>) mask |= HookMask(Hook::Impact);
    return mask;
}

}  // namespace talon
