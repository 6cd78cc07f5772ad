#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <vector>

namespace talon {

/// Breakable glass: its first solid impact hides the pane and turns off its box collider (so no
/// further impact comes), puts a broken copy in its place, plays one of the break sounds on a
/// new audio source, and ends the object, broken copy included, 10 s of game time later.
class glassBreaker : public Behaviour {
public:
    /// Template of the broken pane.
    Ref<SceneObject> brokenGlass;
    /// Break sounds, one chosen at random; an empty list breaks silently.
    std::vector<std::shared_ptr<AudioClip>> breakSounds;

    /// Seconds of game time between the break and the object's end.
    static constexpr float kLifetimeAfterBreak = 10;

    void OnBegin() override;
    void OnImpact(Collision& collision) override;

    /// Ends the object after `kLifetimeAfterBreak`.
    void Destroy();

    static void Register();
};

}  // namespace talon
