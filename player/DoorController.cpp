/*
 * Copies the door's flags into its animator on each physics step and plays the break sound through
 * a routine. OnBegin looks up the animator, and the audio source when none was assigned; the other
 * methods check these references again before using them.
 */
#include "player/DoorController.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void DoorController::OnBegin() {
    _animator = object().getComponent<Animator>();
    // Overrides whatever value the field was given before, so a door starts out closed.
    closedDoor = true;
    if (!audio) audio = object().getComponent<AudioSource>();
}

void DoorController::OnPhysicsStep() {
    Animator* animator = _animator.get();
    if (!animator) return;
    animator->SetBool("breakDoorForward", breakDoorForward);
    animator->SetBool("breakDoorBackward", breakDoorBackward);
    animator->SetBool("closedDoor", closedDoor);
}

void DoorController::DoorSound() {
    const AudioSource* source = audio.get();
    // Any clip playing on the source blocks the call, not just the break sound.
    if (source && source->isPlaying()) return;
    StartRoutine(CoDoorSound());
}

Routine DoorController::CoDoorSound() {
    AudioSource* source = audio.get();
    // The clip is required too, because its length sets the wait below.
    if (!source || !doorBreak) co_return;
    source->clip = doorBreak;
    source->Play();
    co_await WaitSeconds{doorBreak->length()};
    // Looked up again because the source may have gone during the wait.
    if (AudioSource* still = audio.get()) still->Stop();
}

void DoorController::Register() {
    TypeRegistry::instance()
        .add<DoorController>("DoorController")
        .field("breakDoorForward", &DoorController::breakDoorForward)
        .field("breakDoorBackward", &DoorController::breakDoorBackward)
        .field("closedDoor", &DoorController::closedDoor)
        .field("audio", &DoorController::audio)
        .field("doorBreak", &DoorController::doorBreak)
        .state("_animator", &DoorController::_animator)
        .handler("DoorSound", &DoorController::DoorSound);
}

}  // namespace talon
