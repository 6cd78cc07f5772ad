#include "bot/HunterFight.h"

#include "bot/AutoplayBot.h"
#include "bot/Heading.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace talon {
namespace {

constexpr const char* kAttackBtn = "Canvas/GameBtns/AttackBtn";

/// Faster than any creature walks (1.5 m/s at most): only a creature running at the bird goes so.
constexpr float kRunning = 2.8f;
/// Faster than any creature runs: a creature moved by the game (a respawn, a carry) is no run.
constexpr float kTeleported = 8.0f;
/// Hunters notice the bird within 12 to 16 m; beyond this the bird closes in before it lands.
constexpr float kMeetDistance = 13.0f;
/// A hunter stops to bite within 1.8 m of the bird's middle; nearer than this it has caught up.
constexpr float kCaughtUp = 2.6f;
/// Heading error within which a hunter that runs straight at the bird stops before the beak.
constexpr float kFacing = 9.0f;
/// Height over the hunter's ground at which a hunter stops short of the bird (some 1.4 m off)
/// rather than under it, and from which the bird drops to the ground in a moment, metres.
constexpr float kLowHover = 1.1f;
/// Height at which the bird passes over a hunter's back without landing on it, metres.
constexpr float kOverItsBack = 2.1f;
/// Farther than this on the ground plane the bird is clear of a hunter's back, metres.
constexpr float kClearOfIt = 2.5f;
/// Degrees a second of turn beyond what the stick gives (25): the bird spins.
constexpr float kSpinning = 90.0f;
/// Health share below which the bird climbs out of reach, and the share it waits for there.
constexpr float kRetreatBelow = 0.35f;
constexpr float kRecovered = 0.8f;

}  // namespace

void HunterFight::watch(double t, const SceneView& view) {
    bool fast = false;
    if (lastHeadingAt_ >= 0 && t > lastHeadingAt_) {
        const float turned = std::abs(headingError(lastHeading_, view.birdForward));
        fast = turned / static_cast<float>(t - lastHeadingAt_) > kSpinning && view.flying() && !view.closeUp;
    }
    if (!fast) steadySince_ = t;
    lastHeading_ = view.birdForward;
    lastHeadingAt_ = t;
    for (const auto& c : view.creatures) {
        auto [it, fresh] = seen_.try_emplace(c.id, Seen{c.position, t});
        const double dt = t - it->second.at;
        if (fresh || dt < 0.2) continue;
        const Vec3 moved = flat(c.position - it->second.position);
        const float speed = glm::length(moved) / static_cast<float>(dt);
        const Vec3 toBird = flat(view.birdPosition - it->second.position);
        const bool towardsBird = glm::length(toBird) > 0.5f && glm::dot(moved, glm::normalize(toBird)) > 0.8f * glm::length(moved);
        const bool running = speed > kRunning && speed < kTeleported && towardsBird;
        if (running) hunters_.insert(c.id);
        it->second = {c.position, t, running};
    }
}

void HunterFight::step(Step next, double t) {
    if (next == step_) return;
    step_ = next;
    stepSince_ = t;
    turnBest_ = 180;
    turnBestAt_ = t;
}

void HunterFight::turnTo(const SceneView& view, Vec3 where) {
    bot_.axis("Horizontal", std::clamp(headingError(view.birdForward, where - view.birdPosition) / 15.0f, -1.0f, 1.0f));
}

void HunterFight::holdHeight(const SceneView& view, float metres) {
    const float climb = metres - view.heightAboveGround;
    bot_.hold("U", climb > 0.15f);
    bot_.hold("N", climb < -0.15f);
}

bool HunterFight::trySpecialAttack(double t, const SceneView& view, const SceneView::Thing& hunter) {
    if (touchedAt_ >= 0) {
        // The dive starts at once when the touch picked the hunter; otherwise the attack is put
        // away, which hands the flight back.
        if (view.closeUp) {
            touchedAt_ = -1;
            ++bot_.tally_.specialAttacks;
            bot_.specialUntil_ = t + 7;
            step(Step::Meet, t);
        } else if (t - touchedAt_ > 0.5) {
            touchedAt_ = -1;
            if (view.shows(kAttackBtn)) bot_.click(kAttackBtn);
        }
        return true;
    }
    if (armedAt_ >= 0) {
        if (t - armedAt_ > 0.2 && hunter.onScreen) {
            bot_.act_({{"touch", {hunter.screen.x, hunter.screen.y}}});
            armedAt_ = -1;
            touchedAt_ = t;
        } else if (t - armedAt_ > 3) {
            // It never came on screen: put the selection away.
            if (view.shows(kAttackBtn)) bot_.click(kAttackBtn);
            armedAt_ = -1;
        }
        return true;
    }
    if (view.attackCharges.value_or(0) < 1 || !view.shows(kAttackBtn) || !hunter.onScreen) return false;
    bot_.idle();
    bot_.click(kAttackBtn);
    armedAt_ = t;
    return true;
}

void HunterFight::fight(double t, const SceneView& view, const SceneView::Thing& hunter) {
    if ((armedAt_ >= 0 || touchedAt_ >= 0) && trySpecialAttack(t, view, hunter)) return;
    if (view.health < kRetreatBelow) step(Step::Recover, t);
    if (view.onGround()) {
        onGround(t, view, hunter);
        return;
    }
    if (spinning(t)) {
        // Knocked into a spin by a hunter's body: only the ground's grip stops it, so down
        // wherever the bird is.
        bot_.axis("Vertical", 0);
        bot_.axis("Horizontal", 0);
        bot_.hold("U", false);
        bot_.hold("N", true);
        return;
    }
    if (view.changingOver()) {
        bot_.idle();
        return;
    }
    const Vec3 to = hunter.position - view.birdPosition;
    const float d = glm::length(flat(to));
    const float error = headingError(view.birdForward, to);
    const bool under = d < 1.0f;
    switch (step_) {
        case Step::Recover:
            // Out of reach above it, wait for the health to come back.
            bot_.axis("Vertical", 0);
            bot_.axis("Horizontal", 0);
            holdHeight(view, 4);
            if (view.health >= kRecovered) step(Step::ShakeOff, t);
            return;
        case Step::Meet:
            if (d > kMeetDistance || (!chasing(hunter.id) && d > 7)) {
                bot_.flyTo(t, view, hunter.position + Vec3(0, kLowHover, 0), AutoplayBot::Approach::Zone, kMeetDistance);
                return;
            }
            if (under) {
                // Right over it (its heading tells nothing there): a landing would be on its back.
                step(Step::ShakeOff, t);
                return;
            }
            if (d < kCaughtUp && std::abs(error) > kFacing) {
                step(Step::Turn, t);
                return;
            }
            // Facing it as it comes: down onto the ground before it arrives.
            bot_.axis("Vertical", 0);
            turnTo(view, hunter.position);
            holdHeight(view, std::abs(error) < kFacing ? -2.0f : kLowHover);
            return;
        case Step::ShakeOff:
            // It keeps under the bird: a sprint ahead gets clear of it, low enough that it stops
            // behind rather than under the bird when the sprint ends.
            if (trySpecialAttack(t, view, hunter)) return;
            // Against a hillside the sprint goes nowhere: it climbs and turns along it.
            if (t - sprintCheckAt_ >= 1) {
                sprintBlocked_ = t - stepSince_ > 1 && glm::length(flat(view.birdPosition - sprintFrom_)) < 1.5f;
                sprintFrom_ = view.birdPosition;
                sprintCheckAt_ = t;
            }
            if (bot_.speed_ > 1.5f || t - stepSince_ < 1) movingAt_ = t;
            bot_.axis("Horizontal", sprintBlocked_ || t - movingAt_ > 1 ? 1.0f : 0.0f);
            bot_.axis("Vertical", 1);
            holdHeight(view, d < kClearOfIt ? kOverItsBack : kLowHover);
            if (d > 3.5f || t - stepSince_ > 10) step(Step::Turn, t);
            return;
        case Step::Turn:
            // A hovering bird keeps a little speed, and turning at a hunter beside it can fly a
            // small circle round it that never brings it ahead: then the stick held back stops it.
            if (std::abs(error) < turnBest_ - 5) turnBest_ = std::abs(error), turnBestAt_ = t;
            bot_.axis("Vertical", t - turnBestAt_ > 2 ? -0.5f : 0.0f);
            if (t - turnBestAt_ > 6) {
                // Still not facing it: come at it again from elsewhere.
                step(Step::ShakeOff, t);
                return;
            }
            turnTo(view, hunter.position);
            if (under && view.birdPosition.y - hunter.position.y > 1.3f) {
                step(Step::ShakeOff, t);
                return;
            }
            holdHeight(view, std::abs(error) < kFacing ? -2.0f : kLowHover);
            if (d > kMeetDistance) step(Step::Meet, t);
            return;
    }
}

void HunterFight::onGround(double t, const SceneView& view, const SceneView::Thing& hunter) {
    bot_.hold("U", false);
    bot_.hold("N", false);
    bot_.axis("Horizontal", 0);
    bot_.axis("Vertical", 0);
    if (!view.inFront.empty() && std::any_of(view.creatures.begin(), view.creatures.end(), [&](const SceneView::Thing& c) {
            return c.id == view.inFront && isHunter(c.id);
        })) {
        bot_.tap("Fire1", t, 0.5);
        return;
    }
    const Vec3 to = hunter.position - view.birdPosition;
    const float d = glm::length(flat(to));
    const float error = headingError(view.birdForward, to);
    const double settled = t - bot_.groundSince_;
    // Straight ahead and still coming: it stops before the beak.
    if (step_ != Step::Recover && d > kCaughtUp && d < kMeetDistance + 4 && std::abs(error) < kFacing + 3 && settled < 6) return;
    // Beside or behind it, or not coming: up again. After the take-off it keeps under the bird.
    if (step_ != Step::Recover) step(d < 6 ? Step::ShakeOff : Step::Meet, t);
    bot_.takeOff(t);
}

}  // namespace talon
