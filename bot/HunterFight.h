#pragma once

#include "bot/SceneView.h"

#include <map>
#include <set>
#include <string>

namespace talon {

class AutoplayBot;

/// How the bot fights a creature that comes at the bird (a wolf, the lynx): it tells such
/// hunters from prey by watching them run at the bird, and then meets them as a player would.
/// A hunter runs straight at the bird and stops within reach to bite, so the bird faces it and
/// lets itself down onto the ground while it is still on its way; it then stops straight ahead
/// of the beak, where strikes reach it. A hunter that stands beside or under the bird is shaken
/// off (a sprint ahead, a stop, a turn on the spot to face it where it caught up, a landing), or
/// gets the special attack while charges last. Low on health, the bird climbs out of reach and
/// waits for its health to come back.
///
/// It reads only the `SceneView` and acts through the bot's own keys and axes.
class HunterFight {
public:
    explicit HunterFight(AutoplayBot& bot) : bot_(bot) {}

    /// Watches every marked creature's run and how fast the bird turns, once a frame at
    /// unscaled time `t` (seconds).
    void watch(double t, const SceneView& view);
    /// Whether the creature of `id` has been seen running at the bird.
    bool isHunter(const std::string& id) const { return hunters_.contains(id); }
    /// Whether it was running at the bird when last looked at.
    bool chasing(const std::string& id) const {
        auto it = seen_.find(id);
        return it != seen_.end() && it->second.running;
    }

    /// One frame of the fight against `hunter`.
    void fight(double t, const SceneView& view, const SceneView::Thing& hunter);

private:
    enum class Step { Meet, ShakeOff, Turn, Recover };

    void meet(double t, const SceneView& view, const SceneView::Thing& hunter);
    void onGround(double t, const SceneView& view, const SceneView::Thing& hunter);
    /// Holds the bird `metres` above the drawn ground under it, by the climb and dive keys.
    void holdHeight(const SceneView& view, float metres);
    void turnTo(const SceneView& view, Vec3 where);
    bool trySpecialAttack(double t, const SceneView& view, const SceneView::Thing& hunter);
    void step(Step next, double t);
    /// The bird has turned faster than the stick turns it for a while: a hunter's body, running
    /// in under it, knocked it into a spin.
    bool spinning(double t) const { return t - steadySince_ > 0.3; }

    AutoplayBot& bot_;
    struct Seen {
        Vec3 position{0};
        double at = 0;
        /// Ran at the bird when last looked at.
        bool running = false;
    };
    std::map<std::string, Seen> seen_;
    std::set<std::string> hunters_;
    Step step_ = Step::Meet;
    double stepSince_ = 0;
    /// When the special attack was armed, or -1.
    double armedAt_ = -1;
    /// When the sprint last went faster than a walk.
    double movingAt_ = 0;
    /// Where the sprint was at its last look, when that was, and whether it had made no headway
    /// in the second before.
    Vec3 sprintFrom_{0};
    double sprintCheckAt_ = -1;
    bool sprintBlocked_ = false;
    /// The smallest heading error to the hunter of this turn (degrees) and when it was reached.
    float turnBest_ = 180;
    double turnBestAt_ = 0;
    Vec3 lastHeading_{0, 0, 1};
    double lastHeadingAt_ = -1;
    /// Since when the bird has turned no faster than the stick turns it.
    double steadySince_ = 0;
    /// When the armed attack's touch went in, or -1.
    double touchedAt_ = -1;
};

}  // namespace talon
