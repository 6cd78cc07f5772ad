#pragma once

#include "bot/SceneView.h"

namespace talon {

/// How the bot fights a rival bird, decided frame by frame from what the player sees. A rival
/// closes in on the bird by itself and stops once it can reach it; the bird's strike runs
/// straight ahead of the beak at the height of its body, and the bird turns slowly (only while
/// it hovers or flies). So the fight is: fly in high enough to stay out of the rival's reach,
/// close in low and slowly so that it comes head-on and stops in front of the beak, turn until it
/// is squarely ahead, and strike. A rival that keeps to the ground is struck from the ground, the
/// bird landing facing it. With health low the bird climbs out of reach until it has healed.
/// Against several rivals, one seen at a distance gets the special attack, which takes it out
/// before the others gather on the bird.
///
/// It reads the bird (place, heading, height above ground, clip, health), the rival's place and
/// what is ahead of the beak; it answers with the stick, the climb and dive keys, a strike, a
/// take-off or the special attack, which `AutoplayBot` turns into input.
class AirFight {
public:
    /// What the player does this frame.
    struct Moves {
        /// The "Vertical" (speed) and "Horizontal" (turn) axes, -1..1.
        float forward = 0;
        float turn = 0;
        /// Hold the climb key (+1), the dive key (-1), or neither (0).
        int climb = 0;
        bool strike = false;
        bool takeOff = false;
        /// Arm the special attack and touch the rival (the bot's special-attack routine).
        bool special = false;
        /// Too far to fight: fly there (the bot's ordinary flight) to `approach`.
        bool travel = false;
        Vec3 approach{0};
    };

    /// Health share under which the bird breaks off to heal, and the share it heals to.
    static constexpr float kRetreatBelow = 0.3f;
    static constexpr float kReturnAbove = 0.65f;
    /// Metres above a rival's feet at which its reach ends for a bird straight above it.
    static constexpr float kAboveReach = 2.4f;

    /// `rival`: the rival to fight, `speed`: the bird's ground speed (metres per second),
    /// `onGroundFor`: seconds since the bird came to stand on the ground (0 in the air),
    /// `specialReady`: the special-attack button shows with charges left.
    Moves next(const SceneView& view, const SceneView::Thing& rival, float speed, double onGroundFor, bool specialReady = false);

    /// The bird is healing out of reach.
    bool retreating() const { return retreating_; }

private:
    bool retreating_ = false;
};

}  // namespace talon
