#pragma once

namespace talon {

/// Registers the physics component types: Collider (base), BoxCollider, SphereCollider,
/// CapsuleCollider, Rigidbody. Safe to call again.
void registerPhysicsLibrary();

}  // namespace talon
