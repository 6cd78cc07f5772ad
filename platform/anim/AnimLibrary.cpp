/*
 * Two separate entry points: one registers component types, the other adds the controller loader
 * to a given Content.
 */
#include "platform/anim/AnimLibrary.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerAsset.h"

namespace talon {

void registerAnimLibrary() {
    Animator::Register();
    Animation::Register();
}

void registerAnimAssets(Content& content) { AnimatorControllerAsset::addLoader(content); }

}  // namespace talon
