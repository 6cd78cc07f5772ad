#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace talon {

class Animator;
class AudioSource;

/// A breakable door driven by its animator's bools "breakDoorForward", "breakDoorBackward" and
/// "closedDoor", copied from its fields every physics step; `DoorSound` plays the break sound
/// once (a call while it plays changes nothing).
class DoorController : public Behaviour {
public:
    /// The door's animator, found on the object when it begins.
    Ref<Animator> _animator;
    bool breakDoorForward = false;
    bool breakDoorBackward = false;
    /// Set when the door begins.
    bool closedDoor = false;
    /// Where the break sound plays; the object's own source when none is set.
    Ref<AudioSource> audio;
    std::shared_ptr<AudioClip> doorBreak;

    void OnBegin() override;
    void OnPhysicsStep() override;

    /// Starts the break sound unless the source already plays.
    void DoorSound();

    static void Register();

private:
    /// Plays `doorBreak` on the source for its length, then stops the source.
    Routine CoDoorSound();
};

}  // namespace talon
