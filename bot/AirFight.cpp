#include "bot/AirFight.h"

#include "bot/Heading.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace talon {
namespace {

/// Height of a rival's body above its feet, metres: the strike must meet it there.
constexpr float kRivalBody = 0.6f;
/// The bird cannot hover lower than this above the ground (its ground check lands it), metres.
constexpr float kLowestHover = 0.6f;
/// Height above the rival's feet at which the bird waits for a rival that keeps to the ground:
/// within its reach, so that it stops short of the bird instead of coming under it.
constexpr float kWaitAbove = 1.2f;
/// Closer than this (metres, along the ground) the rival is under the bird.
constexpr float kUnder = 0.9f;
/// Beyond this (metres) the bird flies to the fight in its ordinary way; nearer, it closes in
/// low and slowly, so that the rival, coming at it head-on, stops in front of the beak.
constexpr float kFightRange = 20;
/// Nearer than this (metres) the bird stops and lets the rival come.
constexpr float kCloseIn = 4;
/// Distances (metres, along the ground) at which a rival on screen can be picked for the dive.
constexpr float kSpecialFrom = 5;
constexpr float kSpecialTo = 25;

bool creatureAhead(const SceneView& view) {
    return !view.inFront.empty() &&
        std::any_of(view.creatures.begin(), view.creatures.end(), [&](const SceneView::Thing& c) { return c.id == view.inFront; });
}

int climbTowards(float height, float wanted) {
    if (wanted - height > 0.15f) return 1;
    if (wanted - height < -0.15f) return -1;
    return 0;
}

}  // namespace

AirFight::Moves AirFight::next(const SceneView& view, const SceneView::Thing& rival, float speed, double onGroundFor, bool specialReady) {
    Moves m;
    const Vec3 to = rival.position - view.birdPosition;
    const float distance = glm::length(flat(to));
    const float error = headingError(view.birdForward, to);
    const float feet = rival.position.y;
    const float ground = view.birdPosition.y - view.heightAboveGround;
    if (view.health < kRetreatBelow) retreating_ = true;
    if (view.health > kReturnAbove) retreating_ = false;

    if (view.onGround()) {
        if (!retreating_ && creatureAhead(view)) {
            m.strike = true;
            return m;
        }
        // Just landed with the rival nearly ahead: it may yet step into the beak.
        if (!retreating_ && distance < 2.8f && std::abs(error) < 20 && onGroundFor < 2.5) return m;
        m.takeOff = true;
        return m;
    }
    if (view.changingOver()) return m;

    // The dive needs the rival on screen and far enough ahead to be picked out.
    const bool pack = view.creatures.size() > 1;
    if (pack && specialReady && !retreating_ && rival.onScreen && distance > kSpecialFrom && distance < kSpecialTo) {
        m.special = true;
        return m;
    }
    m.turn = std::clamp(error / 15.0f, -1.0f, 1.0f);
    if (retreating_) {
        // Out of reach above it, where it waits; health comes back with time.
        m.climb = climbTowards(view.birdPosition.y, std::max(ground, feet) + kAboveReach + 1.5f);
        return m;
    }
    if (distance > kFightRange) {
        m.travel = true;
        m.approach = rival.position + Vec3(0, kAboveReach + 0.6f, 0);
        return m;
    }
    if (creatureAhead(view)) m.strike = true;
    // Level with the middle of its body, unless that is too low to hover: then wait within its
    // reach and land facing it.
    const float level = feet + kRivalBody / 2;
    const bool fromGround = level < ground + kLowestHover;
    const float hover = fromGround ? std::max(ground, feet) + kWaitAbove : level;
    if (distance < kUnder) {
        // Under the bird: move off so that it comes out from under and stops short of it.
        m.forward = 0.6f;
        m.climb = climbTowards(view.birdPosition.y, hover);
        return m;
    }
    if (fromGround && distance < 2.4f && std::abs(error) < 10 && speed < 0.6f) {
        m.climb = -1;
        return m;
    }
    if (distance > kCloseIn && std::abs(error) < 20 && speed < std::clamp((distance - kCloseIn) * 0.4f, 0.0f, 3.0f)) m.forward = 0.6f;
    m.climb = climbTowards(view.birdPosition.y, hover);
    return m;
}

}  // namespace talon
