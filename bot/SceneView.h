#pragma once

#include "platform/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talon {

class Engine;
class SceneObject;

/// What a player sees of the level in one frame: the bird, its bars, the briefing, the buttons
/// shown and ready for a tap, and the things on screen and map that quests point at. Built from
/// the scene by reading only what is shown (active objects, their places and tags, UI labels and
/// fills); it changes nothing.
struct SceneView {
    /// A thing in the world the player can see, with its world position (metres).
    struct Thing {
        std::string path;
        /// Tells apart things of one path (a swarm's insects share their name); stable while
        /// the thing lives.
        std::string id;
        Vec3 position{0};
        /// Where it is on screen (reference pixels) and whether it is in front of the camera
        /// and inside the screen.
        Vec2 screen{0};
        bool onScreen = false;
    };

    bool birdShown = false;
    Vec3 birdPosition{0};
    /// The bird's forward direction, flattened to the ground plane and normalised.
    Vec3 birdForward{0, 0, 1};
    /// The bird's up direction; tipped over when its y is well below 1.
    Vec3 birdUp{0, 1, 0};
    /// Height of the bird above what is below it (metres); large when nothing is below.
    float heightAboveGround = 0;
    /// A body, insect or item lies right under the bird (within 3 m): landing there would put
    /// the bird on top of it. (A creature under the bird is one chasing it, and moves on.)
    bool overThing = false;
    /// The id of the thing straight ahead of the beak within striking reach (4 m), if any.
    std::string inFront;
    /// The bird's clip on its base animation layer ("Idle", "Fly", "TakeOff", ...).
    std::string birdClip;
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

    /// Reads the engine's loaded scenes.
    static SceneView read(const Engine& engine);
    /// The id a thing of `object` gets.
    static std::string idOf(const SceneObject& object);

    bool shows(std::string_view buttonPath) const;
    /// The first whole number on the label at `path` ("2 dives: 300" -> 2), or nothing.
    std::optional<int> numberOn(const std::string& path) const;
    /// The bird is in the air (flying, hovering or taking off).
    bool flying() const;
    /// The bird stands on the ground and can act there.
    bool onGround() const;
};

}  // namespace talon
