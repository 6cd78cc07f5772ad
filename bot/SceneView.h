#pragma once

#include "platform/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// What a player knows of the level in one frame: the bird, its bars, the briefing, the buttons
/// shown and ready for a tap, and the things quests point at that are on screen now, on the
/// minimap, or were seen before and are remembered where they were. `Sight` builds it from the
/// screen; it changes nothing.
struct SceneView {
    /// A thing in the world the player has seen, with its world position (metres).
    struct Thing {
        /// What it looks like: "Hare", "Wolf", "FoxTrader"; empty for a minimap icon not yet
        /// seen on screen.
        std::string kind;
        /// Tells apart things of one kind, by where they were seen and how they moved; stable
        /// while the thing stays in sight, or is remembered.
        std::string id;
        Vec3 position{0};
        /// Where it is on screen (reference pixels) and whether it is seen there now.
        Vec2 screen{0};
        bool onScreen = false;
        /// Its largest drawn extent, metres.
        float size = 1;
        /// A body seen falling whose kill the screen has not shown yet (the coins label has not
        /// risen since): eating it now would lose the kill.
        bool fresh = false;
        /// The fill of the health bar over it (0..1) while the bar shows; a creature shows it
        /// for a while after each hit.
        std::optional<float> healthBar = std::nullopt;
    };

    bool birdShown = false;
    Vec3 birdPosition{0};
    /// The bird's forward direction, flattened to the ground plane and normalised.
    Vec3 birdForward{0, 0, 1};
    /// The bird's up direction; tipped over when its y is well below 1.
    Vec3 birdUp{0, 1, 0};
    /// Height of the bird above the drawn ground under it (metres); large when none is drawn.
    float heightAboveGround = 0;
    /// A body, insect or item the player knows of lies right under the bird (within 3 m):
    /// landing there would put the bird on top of it. (A creature under the bird is one chasing
    /// it, and moves on.)
    bool overThing = false;
    /// The way the level's orbit camera looks, on the ground plane (normalised); nothing while
    /// another camera shows (eating, the special attack's dive).
    std::optional<Vec3> cameraForward;
    /// The id of the creature or insect straight ahead of the beak within striking reach (4 m),
    /// if any.
    std::string inFront;
    /// What the bird is doing, as the HUD and its motion show it: on the ground while the
    /// "Take off" button shows (it hides the moment the bird leaves the ground; with the HUD
    /// hidden, standing low and still), landing in the first moments of that after a flight,
    /// taking off while it rises straight from the ground after the button hid, flying after. A
    /// bird sitting down shows as on the ground: only a strike that does not move the struck
    /// creature's health bar tells it (the bot's to notice).
    enum class Pose { OnGround, Landing, TakingOff, Flying };
    Pose pose = Pose::OnGround;
    /// Another camera than the orbit camera shows: the eat camera while the bird eats, the dive
    /// camera while the special attack dives.
    bool closeUp = false;
    /// The progress bar of a meal or a drink shows: the bird is eating or drinking.
    bool actionBar = false;
    /// Status bars, 0..1.
    float hunger = 1;
    float thirst = 1;
    float health = 1;
    /// The briefing (or the quest tray's objective when the briefing is closed).
    std::string briefing;
    /// Special-attack charges on the attack button's counter, or nothing when not shown.
    std::optional<int> attackCharges;
    /// The coins label, or nothing when it is not shown or not a number.
    std::optional<int> coins;

    /// The drop hint shows: the bird carrying something is inside a drop point.
    bool dropHint = false;

    /// Paths of the buttons shown and taking taps now.
    std::vector<std::string> buttons;
    /// The text of every label shown, by its path (prices, balances, counters of the shops).
    std::map<std::string, std::string> labels;

    std::vector<Thing> creatures;  ///< live creatures with a target marker (tag "Respawn")
    std::vector<Thing> insects;  ///< live insects
    std::vector<Thing> bodies;  ///< bodies to eat or carry (tag "Dead")
    std::vector<Thing> items;  ///< marked items to pick up (tag "Pickable")
    std::vector<Thing> dropPoints;  ///< tag "DropPoint"
    std::vector<Thing> allies;  ///< tag "Ally"
    std::vector<Thing> water;  ///< tag "Drink"
    std::vector<Thing> sellers;  ///< the traders' stalls
    std::vector<Thing> nests;  ///< the bird's nest, when shown
    /// Creatures on the minimap not yet seen on screen: where they are, not what they are.
    std::vector<Thing> mapIcons;

    bool shows(std::string_view buttonPath) const;
    /// The first whole number on the label at `path` ("2 dives: 300" -> 2), or nothing.
    std::optional<int> numberOn(const std::string& path) const;
    /// The bird is in the air (flying, hovering or taking off).
    bool flying() const;
    /// The bird leaves the ground: its controls do nothing until it flies.
    bool takingOff() const;
    /// The bird leaves the ground or settles on it: its controls do nothing until it is done.
    bool changingOver() const;
    /// The bird stands on the ground and can act there.
    bool onGround() const;
};

}  // namespace talon
