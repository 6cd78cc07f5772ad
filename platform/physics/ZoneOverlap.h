#pragma once

class btCollisionObject;

namespace talon {

/// True when the two bodies' shapes truly overlap (touching counts), not just their bounds.
/// Shapes are the convex primitives BulletShape builds, possibly wrapped in a one-child
/// compound. A boolean GJK test: far cheaper than the contact points the solver would make.
bool zoneOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace talon
