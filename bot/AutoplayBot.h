#pragma once

#include "bot/AirFight.h"
#include "bot/HunterFight.h"
#include "bot/SceneView.h"
#include "bot/Shopping.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace talon {

/// Plays the quest on screen through a player's input alone. Each frame it is handed what the
/// player sees (`SceneView`) and answers with scenario steps (axes, keys, taps on shown buttons,
/// touches on the screen), never calling the game or setting its fields. It reads the briefing
/// for what the quest asks (hunting, meals, carrying, items, allies, a trader, the nest, water),
/// flies to the nearest fitting target, lands or dives, strikes, eats and drinks when the bars
/// run low, picks up and delivers, uses the special attack to carry prey off, and takes the
/// revive offer.
class AutoplayBot {
public:
    /// How the quest ended for the bot.
    enum class Outcome { Playing, Completed, Died, TimeOut, NoTarget, KnockedOver };

    /// What the bot did and saw, for the report.
    struct Tally {
        int revives = 0;
        int specialAttacks = 0;
        /// Game seconds from the briefing's confirm to the success panel.
        double questSeconds = 0;
    };

    using Act = std::function<void(nlohmann::json step)>;

    /// `timeLimit`: unscaled seconds after which a quest still running counts as timed out;
    /// `idleLimit`: seconds with nothing in reach after which the bot gives up; `shopping`: what
    /// it buys on the way (`Shopping`).
    AutoplayBot(Act act, double timeLimit, double idleLimit = 30, Shopping::Wants shopping = {});

    /// One frame at unscaled time `t` (seconds).
    void frame(double t, const SceneView& view);

    Outcome outcome() const { return outcome_; }
    const Tally& tally() const { return tally_; }
    /// Why the quest failed, in a designer's words; empty while playing or on completion.
    const std::string& explanation() const { return explanation_; }
    /// What the bot is after ("drink PATH", "hunt PATH", "drop PATH", "eat PATH", ...); empty
    /// when nothing.
    const std::string& goal() const { return goal_; }

    static const char* outcomeName(Outcome outcome);

private:
    /// The frame, with `seeing_` set.
    void react(double t, const SceneView& view);
    friend class HunterFight;

    struct Wants {
        bool kill = false, eat = false, carryPrey = false, items = false, allies = false, seller = false, nest = false, drink = false;
        std::string sellerName;
        /// Rival birds to fight in the air.
        bool rivals = false;
        /// Allies the briefing asks to greet ("greet two allies"); 0: every one in sight.
        std::size_t alliesToGreet = 0;
    };
    /// Land beside it, pass low over it, fly into its zone, or hover level with it facing it.
    enum class Approach { Land, Low, Zone, Face };

    bool panels(double t, const SceneView& view);
    void play(double t, const SceneView& view);
    /// Knocked over, diving, sitting or eating: nothing else to do this frame.
    bool busy(double t, const SceneView& view);
    /// Makes `thing` the goal, or gives it up once it has taken too long (false).
    bool pursue(double t, const std::string& goal, const SceneView::Thing& thing);
    /// Delivering, drinking, eating when hungry, picking up items, greeting allies.
    bool runErrand(double t, const SceneView& view);
    /// Meals asked for, then prey: struck, fought, or taken with the special attack.
    bool hunt(double t, const SceneView& view);
    /// The trader and the nest.
    bool visit(double t, const SceneView& view);
    /// Flies through the zone of the nearest ally not yet greeted; `beyondCount`: also when as
    /// many as the briefing asks for have been greeted.
    bool greetAlly(double t, const SceneView& view, bool beyondCount);
    void readBriefing(const std::string& briefing);
    /// Flies towards `target`; returns true once there in the way `how` asks.
    bool flyTo(double t, const SceneView& view, Vec3 target, Approach how, float reach);
    void strike(double t, const SceneView& view, const SceneView::Thing& prey);
    /// Fights a rival bird the way `AirFight` says.
    void fightRival(double t, const SceneView& view, const SceneView::Thing& rival);
    void specialAttack(double t, const SceneView& view, const SceneView::Thing& prey);
    /// Lands short of the trader's stall and walks into its zone, where the Talk button shows.
    void visitSeller(double t, const SceneView& view, const SceneView::Thing& seller);
    void eatOrDrink(double t, const SceneView& view, const SceneView::Thing& food, const char* key, const char* button);
    const SceneView::Thing* nearest(const SceneView& view, const std::vector<SceneView::Thing>& things) const;
    void idle();
    void takeOff(double t);
    /// How the prey moves on screen, metres a second on the ground plane.
    Vec3 preyVelocity(double t, const SceneView::Thing& prey);
    /// Keeps the camera behind the bird, or turns it round while the bot is searching.
    void turnCamera(double t, const SceneView& view);
    /// Nothing known to go for: a look round, a creature on the minimap, then a flight out.
    void search(double t, const SceneView& view);
    /// The camera's sideways drag, the secondary button held.
    void drag(float value);

    void click(const std::string& path);
    void tap(const std::string& key, double t, double every);
    void hold(const std::string& key, bool down);
    void axis(const std::string& name, float value);
    void finish(Outcome outcome, std::string why);

    Act act_;
    double timeLimit_;
    double idleLimit_;
    Outcome outcome_ = Outcome::Playing;
    std::string explanation_;
    Tally tally_;
    Wants wants_;
    AirFight airFight_;
    bool briefed_ = false;
    double startedAt_ = -1;
    double lastProgressAt_ = 0;
    double specialUntil_ = -1;
    double armedAt_ = -1;
    /// Since when the special attack's prey has been within 8 m.
    double closeSince_ = 0;
    /// When the bird last moved, or was not pushed forward.
    double unblockedAt_ = 0;
    bool drankOnce_ = false;
    double drinkTappedAt_ = -1;
    /// The bird's ground speed as seen between frames, metres per second.
    float speed_ = 0;
    Vec3 lastSeen_{0};
    double lastSeenAt_ = -1;
    /// Since when the bird stands on the ground.
    double groundSince_ = 0;
    std::map<std::string, double> lastTap_;
    std::set<std::string> held_;
    std::map<std::string, float> axes_;
    std::set<std::string> visitedAllies_;
    /// Targets the bot could not finish, left alone until the time given.
    std::map<std::string, double> shunned_;
    /// Where the bird goes to leave a trader's zone it came into in the air.
    std::optional<Vec3> sellerAway_;
    /// Since when the bird has been in the air near the trader's stall.
    double nearSellerSince_ = 0;
    std::string goal_;
    std::string goalId_;
    double goalSince_ = 0;
    double now_ = 0;
    /// When the bird was last seen upright.
    double upright_ = 0;
    /// The first strike made on the ground at what was ahead, not yet judged: at what, the
    /// health bar it showed then, and when.
    struct GroundStrike {
        std::string target;
        std::optional<float> bar;
        double at = 0;
    };
    std::optional<GroundStrike> groundStrike_;
    /// The prey last seen on screen, and when: its motion between frames.
    std::optional<SceneView::Thing> preySeen_;
    double preySeenAt_ = 0;
    /// What the bot sees in the frame it is playing.
    const SceneView* seeing_ = nullptr;
    HunterFight fight_{*this};
    bool cameraHeld_ = false;
    /// A strike on the ground moved nothing: the bird sits, and stands up before anything else.
    bool sitting_ = false;
    float drag_ = 0;
    double lastCameraAt_ = 0;
    /// Since when nothing has been known to go for, or -1; degrees the view has turned since.
    double searchingSince_ = -1;
    float lookedRound_ = 0;
    std::optional<Vec3> lookedFrom_;
    /// Where the flights out started from, the search point flown to and since when.
    std::optional<Vec3> searchStart_;
    bool lookedFromAbove_ = false;
    int searchPoint_ = 0;
    double searchPointSince_ = 0;
    Shopping shopping_;
};

}  // namespace talon
