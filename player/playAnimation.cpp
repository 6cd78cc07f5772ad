/*
 * Looks up the animator once and asks it for the same state each frame, doing nothing if the
 * object has no animator.
 */
#include "player/playAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void playAnimation::OnBegin() { anim = object().getComponent<Animator>(); }

void playAnimation::OnFrame() {
    if (Animator* animator = anim.get()) animator->Play("Rex|Stand1B1");
}

void playAnimation::Register() { TypeRegistry::instance().add<playAnimation>("playAnimation").state("anim", &playAnimation::anim); }

}  // namespace talon
