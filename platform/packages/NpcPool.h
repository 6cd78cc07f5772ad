#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <cstddef>

namespace talon {

/// The NPC AI package's object pool: copies of templates (creatures, effects) handed out at a
/// position and rotation and taken back for reuse instead of being destroyed. A released copy
/// is switched off where it is; the next spawn of the same template switches it on again at
/// the new pose, with the creatures on it made whole again (NpcAi::Respawn). Copies that their
/// scene destroyed drop out of the pool by themselves. The pool belongs to the run.
namespace NpcPool {

/// A live copy of `source` at a world pose, under `parent` (or at the root of the active
/// scene): a released copy of the same source when there is one, else a new copy.
SceneObject& Spawn(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
/// Takes a copy made by Spawn back: it is switched off and kept for reuse. Objects the pool did
/// not make are destroyed instead.
void Release(SceneObject& object);
/// Released copies of `source` waiting for reuse.
std::size_t available(const SceneObject& source);

}  // namespace NpcPool

}  // namespace talon
