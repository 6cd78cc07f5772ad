#pragma once

#include "bot/DrawnGround.h"
#include "bot/SceneView.h"

#include <array>
#include <optional>
#include <vector>

namespace talon {

class Camera;
class Engine;

/// The bot's eyes: what a player knows of the level, built each frame from what the screen
/// shows. It reads the HUD (bars, briefing, coins, the attack counter, the drop hint, the labels,
/// the buttons shown and taking taps), the minimap's icons within its round picture, and the things quests
/// point at (creatures, insects, bodies, marked items, drop points, allies, water, traders, the
/// nest) only where the camera the screen shows draws them: in front of it and inside the
/// screen, near enough to be picked out (at least `kFewestPixels` tall, and where the fog hides
/// no more than `kFogHides` of them), and not behind the drawn ground (`DrawnGround`, sampled
/// from the level's drawn shapes, never a physics query).
///
/// Things are told apart by what is seen: their kind (what they look like), where they are and
/// how they move from frame to frame. A thing out of sight is remembered where it was last seen,
/// or where the minimap shows it, until the player looks at that spot and it is not there. A
/// creature seen lying down becomes a fresh body, whose kill counts once the coins label rises.
///
/// It reads the engine and changes nothing.
class Sight {
public:
    /// Reference pixels a thing must span on screen to be picked out.
    static constexpr float kFewestPixels = 5;
    /// Share of a thing's colour the fog may hide while it is still seen.
    static constexpr float kFogHides = 0.9f;

    /// What the player knows at unscaled time `t` (seconds).
    SceneView look(const Engine& engine, double t);

    /// Whether `camera` shows a thing `size` metres across with its middle at `centre`: in
    /// front of it and inside the screen, near enough, and not hidden by `ground`.
    static bool sees(const Camera& camera, const DrawnGround& ground, Vec3 centre, float size);
    /// How far a thing `size` metres across can be picked out through `camera`, metres.
    static float visibleDistance(const Camera& camera, float size);

private:
    enum List { Creatures, Insects, Bodies, Items, DropPoints, Allies, Water, Sellers, Nests, kLists };
    struct Known {
        SceneView::Thing thing;
        /// From its place (where it stands) to the middle of what is drawn of it, and half the
        /// drawn box's extents.
        Vec3 middle{0};
        Vec3 half{0};
        double seenAt = 0;
        bool seenNow = false;
        /// The minimap showed it this frame.
        bool onMap = false;
        /// Order of a fresh body's fall.
        int fellAs = 0;
    };
    struct Glimpse {
        SceneView::Thing thing;
        Vec3 middle{0};
        Vec3 half{0};
    };

    void track(List list, std::vector<Glimpse>& seen, double t);
    void readMap(const Engine& engine, SceneView& view, double t);
    void forget(const Camera* camera);
    void confirmKills(std::optional<int> coins);
    void describeBird(SceneView& view, Vec3 beak) const;
    void readPose(SceneView& view, bool hudShown, double t);
    std::vector<SceneView::Thing>& listOf(SceneView& view, List list) const;

    std::array<std::vector<Known>, kLists> known_;
    DrawnGround ground_;
    int nextId_ = 0;
    int falls_ = 0;
    std::optional<int> lastCoins_;
    /// The bird's height at the last look, and when that was.
    std::optional<float> lastBirdY_;
    double lastLookAt_ = 0;
    /// Where the bird stood when it last left the ground, and whether it has done anything but
    /// rise since.
    std::optional<float> leftGroundAt_;
    double leftGroundSince_ = 0;
    bool rising_ = false;
    /// When the bird last touched down after a flight, while it settles.
    std::optional<double> touchedDownAt_;
};

}  // namespace talon
