// Birds: the player's eagle (with its skins as material variants), the rival eagle, the pigeon,
// the allies, the mate and the young.
#include "tools/models/Models.h"
#include "tools/models/Rig.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace talon::models {
namespace {

using glm::vec3;

// How a bird looks. Lengths in metres; the model is then fitted to `box`, the size of the object
// it is drawn on (x: width, y: height, z: length), so that its body fills that box.
struct BirdLook {
    // Used for the model file and for its root node, and so also for the name of the .glb file in
    // the content.
    std::string name;
    // Each side must be above zero, because buildBody divides by it.
    vec3 box;
    vec3 body;  // radii of the body
    float head = 0.11f;  // head radius
    vec3 headAt{0, 0.12f, 0.3f};
    float beak = 0.09f;  // beak length
    bool hooked = true;
    float wing = 0.95f;  // shoulder to tip
    float wingChord = 0.3f;
    float tail = 0.22f;
    float leg = 0.12f;
    // Above zero it also lowers or raises the body so that the feet meet the bottom of the box; at
    // zero the body stays in the centre.
    float upright = 0;  // degrees the body stands up when perched (owls, herons)
    Colour plumage, belly, headColour, tailColour, beakColour, legColour, tipColour;
    // The materials' own colours multiply grey vertex colours, so that a variant recolours it.
    struct Variant {
        std::string name;
        Colour plumage, headColour;
    };
    // The first entry stands for the bird's own look: buildBody reuses the base materials for it
    // and does not read its colours. Later entries get materials of their own.
    std::vector<Variant> variants;
    // Chooses which set of clips bird() adds once the nodes exist.
    enum class Clips { Player, Flying, Perched, Young } clips = Clips::Flying;
};

struct Rigged {
    // Indices of nodes in the Document, filled by buildBody and used by the pose functions to find
    // the joint to turn. They are valid only for the document they were built in.
    int root, body, head, beak, tail, wingL, wingR, outerL, outerR, legL, legR, talonsL, talonsR;
};

// All ones, so a vertex with this colour shows its material's colour unchanged; shaded copies
// darken it by their factor.
constexpr Colour kGrey{1, 1, 1, 1};
constexpr Colour kEye{0.05f, 0.04f, 0.03f, 1};

// One wing on the side `side` (+1 left, +x; -1 right): its inner panel on the shoulder node and
// the primaries on the elbow node, both flat plates in x-z, the leading edge forward (+z).
void wing(Document& d, const BirdLook& look, int shoulder, int elbow, float side, int plumage, int tips) {
    // The two spans add up to the whole wing: 0.95 gives an inner panel of 0.4275 and an outer one
    // of 0.5225. The inner share of 0.45 must match the elbow offset in buildBody, or a gap or
    // overlap opens at the joint.
    const float inner = look.wing * 0.45f, outer = look.wing * 0.55f, c = look.wingChord;
    // Negating x turns the outline's winding round, which would make the right wing's faces point
    // the wrong way. Reversing the point order restores it.
    const auto mirror = [&](std::vector<vec3> pts) {
        for (vec3& p : pts) p.x *= side;
        if (side < 0) std::reverse(pts.begin(), pts.end());
        return pts;
    };
    MeshBuilder in;
    in.polygon(mirror({{0, 0, 0.35f * c}, {inner, 0, 0.25f * c}, {inner, 0, -0.6f * c}, {0, 0, -0.65f * c}}), shade(kGrey, 0.9f), 0.025f);
    d.add(shoulder, std::move(in), plumage);
    MeshBuilder out;
    // These points are relative to the elbow, so the panel starts at x 0 again. It stops at 0.55
    // to 0.75 of the outer span and leaves the rest to the fingers.
    out.polygon(mirror({{0, 0, 0.25f * c}, {outer * 0.55f, 0, 0.2f * c}, {outer * 0.75f, 0, -0.45f * c}, {0, 0, -0.6f * c}}),
                shade(kGrey, 0.8f), 0.02f);
    d.add(elbow, std::move(out), plumage);
    // Spread primaries: three fingers past the hand, darker.
    MeshBuilder fingers;
    // Finger 0 runs from 0.55 to 1.0 of the outer span, finger 2 from 0.75 to 0.92, so the hand
    // narrows to the rear. Each root is 0.3 of the chord deep but they are set 0.22 apart, which
    // leaves no gap between neighbours at the root.
    for (int f = 0; f < 3; ++f) {
        const float z0 = (0.15f - 0.22f * static_cast<float>(f)) * c;
        const float x0 = outer * (0.55f + 0.1f * static_cast<float>(f));
        fingers.polygon(mirror({{x0, 0, z0},
                                {outer * (1.0f - 0.04f * static_cast<float>(f)), 0, z0 - 0.12f * c},
                                {outer * (0.98f - 0.05f * static_cast<float>(f)), 0, z0 - 0.28f * c},
                                {x0, 0, z0 - 0.3f * c}}),
                        kGrey, 0.015f);
    }
    // The fingers get their own material on the same elbow node. buildBody later tells them from
    // the panel by this material index when it assigns variants.
    d.add(elbow, std::move(fingers), tips);
}

// Builds nodes from the root outwards, because each child needs its parent's index, and hangs the
// geometry on them in metres. The returned indices are what the clips animate, so this has to run
// before any clip is added.
Rigged buildBody(Document& d, const BirdLook& look) {
    Rigged r{};
    r.root = d.node(look.name, -1, vec3(0));
    // The object's size multiplies the model, and this scale cancels it so that the parts keep
    // their lengths in metres. A box of 0.6 by 0.5 by 0.8 gives a scale of about 1.67, 2 and 1.25.
    d.nodes[static_cast<std::size_t>(r.root)].scale = 1.0f / look.box;
    // The body sits in the middle of the box; a perched bird stands up in it.
    // A perched bird stands up in its box, its feet on the floor.
    const float up = glm::radians(look.upright);
    // The box is centred on the root, so its floor is half its height below zero. For the Owl that
    // is -0.6, plus 0.12 for the leg, about 0.228 for the tilted length and 0.031 for the tilted
    // depth, which puts the body at about -0.22.
    const float standY =
        look.upright > 0 ? -look.box.y * 0.5f + look.leg + look.body.z * std::sin(up) * 0.75f + look.body.y * std::cos(up) * 0.5f : 0.0f;
    // The negative angle raises the front of the body. Head and legs hang on this node and would
    // lean with it, so each gets the opposite turn below.
    r.body = d.node("Body", r.root, vec3(0, standY, 0), about({1, 0, 0}, -look.upright));
    const int plumage = d.material("Plumage", look.plumage);
    const int headMaterial = d.material("Head", look.headColour);
    const int beak = d.material("Beak", look.beakColour);
    const int legs = d.material("Legs", look.legColour);
    const int tail = d.material("Tail", look.tailColour);
    const int tips = d.material("WingTips", look.tipColour);
    const int belly = d.material("Belly", look.belly);
    // One list for each recoloured group of parts, pairing a variant's index with a material. For
    // a bird without variants they stay empty and its parts simply keep their base material.
    std::vector<Primitive::VariantMaterial> plumageVariants, headVariants, tailVariants, tipVariants;
    for (std::size_t v = 0; v < look.variants.size(); ++v) {
        const auto& variant = look.variants[v];
        const int vi = static_cast<int>(v);
        // Variant 0 points at the materials made above, so selecting it looks the same as the base
        // plumage, head, tail and tips and adds no duplicates.
        if (v == 0) {
            plumageVariants.push_back({vi, plumage});
            headVariants.push_back({vi, headMaterial});
            tailVariants.push_back({vi, tail});
            tipVariants.push_back({vi, tips});
            continue;
        }
        const int p = d.material(variant.name + "Plumage", variant.plumage);
        const int h = d.material(variant.name + "Head", variant.headColour);
        plumageVariants.push_back({vi, p});
        headVariants.push_back({vi, h});
        // A variant names only two colours. The tail borrows the head's material and the wing tips
        // get the plumage shaded by 0.7.
        tailVariants.push_back({vi, h});
        tipVariants.push_back({vi, d.material(variant.name + "WingTips", shade(variant.plumage, 0.7f))});
    }

    MeshBuilder body;
    // The factor goes from 1.0 where n.y is 1, through 0.82 at the sides, to 0.64 where n.y is -1,
    // so the back is light and the underside dark without any texture.
    body.ellipsoid(vec3(0), look.body, 8, 6, kGrey, [](vec3 n) { return shade(kGrey, 0.82f + 0.18f * n.y); });
    d.add(r.body, std::move(body), plumage, plumageVariants);
    MeshBuilder chest;
    // The chest is a smaller ellipsoid set low and forward. Its lowest point is 0.95 of the body's
    // vertical radius below the centre, where the body itself reaches only about 0.94, so it just
    // shows through. Shrinking it or moving it up would hide it inside the body.
    chest.ellipsoid(vec3(0, -look.body.y * 0.25f, look.body.z * 0.35f), look.body * vec3(0.8f, 0.7f, 0.6f), 6, 4, kGrey);
    d.add(r.body, std::move(chest), belly, plumageVariants.empty() ? std::vector<Primitive::VariantMaterial>{} : plumageVariants);

    // headAt is measured in the body's frame and swings up with a perched bird, while the opposite
    // turn keeps the face level.
    r.head = d.node("Head", r.body, look.headAt, about({1, 0, 0}, look.upright));
    MeshBuilder head;
    head.ellipsoid(vec3(0), vec3(0.85f, 0.9f, 1.05f) * look.head, 7, 5, kGrey, [](vec3 n) { return shade(kGrey, 0.9f + 0.1f * n.y); });
    d.add(r.head, std::move(head), headMaterial, headVariants);
    MeshBuilder eyes;
    // Offsets follow the head radius, and the box is scaled against the default radius of 0.11, so
    // a Pigeon's 0.065 head gets eyes about 0.59 times the size.
    for (float s : {-1.0f, 1.0f})
        eyes.box(vec3(s * look.head * 0.72f, look.head * 0.25f, look.head * 0.45f), vec3(0.012f, 0.018f, 0.022f) * (look.head / 0.11f),
                 kEye);
    // No eye material is needed: the nearly black vertex colour multiplies the beak's colour down
    // to almost nothing, for example 0.98 * 0.05 = 0.049 in red.
    d.add(r.head, std::move(eyes), beak);
    // The beak has a node of its own so that a clip can turn it apart from the head, as "Call"
    // does.
    r.beak = d.node("Beak", r.head, vec3(0, -look.head * 0.1f, look.head * 0.85f));
    MeshBuilder bill;
    bill.frustum(vec3(0), vec3(0, look.hooked ? -0.01f : 0.0f, look.beak), look.head * 0.35f, look.head * 0.08f, 5, kGrey);
    // The hook begins at 0.9 of the beak's length, inside the first cone, and tapers to a point
    // 0.35 of that length below it.
    if (look.hooked)
        bill.frustum(vec3(0, -0.005f, look.beak * 0.9f), vec3(0, -look.beak * 0.35f, look.beak * 1.05f), 0.012f, 0.0f, 4,
                     shade(kGrey, 0.85f));
    d.add(r.beak, std::move(bill), beak);

    r.tail = d.node("Tail", r.body, vec3(0, look.body.y * 0.2f, -look.body.z * 0.85f));
    MeshBuilder fan;
    const float tw = look.body.x * 0.7f, tl = look.tail;
    // The fan widens from tw at the root to 2.2 times tw at the end, and its middle point reaches
    // a tenth further back than the corners.
    fan.polygon({{-tw * 0.5f, 0, 0}, {tw * 0.5f, 0, 0}, {tw * 1.1f, -0.01f, -tl}, {0, -0.02f, -tl * 1.1f}, {-tw * 1.1f, -0.01f, -tl}},
                kGrey, 0.02f);
    d.add(r.tail, std::move(fan), tail, tailVariants);

    const vec3 shoulder{look.body.x * 0.75f, look.body.y * 0.45f, look.body.z * 0.25f};
    r.wingL = d.node("WingL", r.body, shoulder);
    // The elbow sits exactly where the inner panel made by wing() ends, so the outer panel stays
    // attached at whatever angle it is turned.
    r.outerL = d.node("WingL_Outer", r.wingL, vec3(look.wing * 0.45f, 0, 0));
    r.wingR = d.node("WingR", r.body, shoulder * vec3(-1, 1, 1));
    r.outerR = d.node("WingR_Outer", r.wingR, vec3(-look.wing * 0.45f, 0, 0));
    wing(d, look, r.wingL, r.outerL, 1, plumage, tips);
    wing(d, look, r.wingR, r.outerR, -1, plumage, tips);
    // Variants of the wings' materials: the wing primitives were added last on those nodes.
    for (int n : {r.wingL, r.outerL, r.wingR, r.outerR}) {
        // wing() adds its primitives without variants, so they are filled in afterwards. This
        // relies on all four nodes having received a mesh by now, and on tips and plumage being
        // different materials.
        auto& prims = d.meshes[static_cast<std::size_t>(d.nodes[static_cast<std::size_t>(n)].mesh)].primitives;
        for (auto& p : prims) p.variants = p.material == tips ? tipVariants : plumageVariants;
    }

    for (float side : {1.0f, -1.0f}) {
        // The turn undoes the body's tilt, so a perched bird's legs hang straight down although
        // their hips move with the body.
        const int leg = d.node(side > 0 ? "LegL" : "LegR", r.body,
                               vec3(side * look.body.x * 0.4f, -look.body.y * 0.55f, look.body.z * 0.05f), about({1, 0, 0}, look.upright));
        // The foot node sits at the same point where the shank below ends. Change both together,
        // or the claws come away from the leg.
        const int talons = d.node(side > 0 ? "TalonsL" : "TalonsR", leg, vec3(0, -look.leg, 0.01f));
        MeshBuilder thigh;
        // The lower limit keeps short-legged birds from getting a flat thigh: a leg of 0.12 would
        // give 0.036 and is raised to 0.05, while the Heron's 0.45 gives 0.135.
        thigh.ellipsoid(vec3(0, -look.leg * 0.1f, 0), vec3(0.045f, std::max(0.05f, look.leg * 0.3f), 0.05f), 5, 3, kGrey);
        d.add(leg, std::move(thigh), plumage, plumageVariants);
        MeshBuilder shank;
        shank.frustum(vec3(0, -look.leg * 0.2f, 0), vec3(0, -look.leg, 0.01f), 0.022f, 0.016f, 5, kGrey);
        d.add(leg, std::move(shank), legs);
        MeshBuilder claws;
        // Three toes spread forward at 25 degrees from each other. The one at +25 ends about 0.03
        // to the side and 0.063 ahead; a shorter fourth toe points back.
        for (float a : {-25.0f, 0.0f, 25.0f}) {
            const vec3 dir = glm::vec3(std::sin(glm::radians(a)), 0, std::cos(glm::radians(a)));
            claws.frustum(vec3(0), dir * 0.07f + vec3(0, -0.015f, 0), 0.014f, 0.004f, 4, kGrey);
        }
        claws.frustum(vec3(0), vec3(0, -0.01f, -0.05f), 0.012f, 0.003f, 4, kGrey);
        d.add(talons, std::move(claws), legs);
        (side > 0 ? r.legL : r.legR) = leg;
        (side > 0 ? r.talonsL : r.talonsR) = talons;
    }
    // The names go in the same order as the indices stored in the variant lists, since a primitive
    // refers to a variant only by its position.
    for (const auto& v : look.variants) d.variants.push_back(v.name);
    return r;
}

// The wing of side `side` (+1 left, -1 right) in a pose described for the left wing: `lift`
// raises the tip (degrees about the body's length), `sweep` swings it back, `fold` 0..1 folds
// it against the flank. The right wing mirrors it.
struct WingPose {
    // bend turns the outer panel at the elbow, in degrees like lift and sweep. The defaults
    // describe a wing held flat and fully spread.
    float lift = 0, sweep = 0, fold = 0, bend = 0;
};

// Both wings take the same pose. Mirroring across the body reverses turns about y and z, so those
// are multiplied by side, while the turn about x in the folded elbow keeps its sign.
void wingPose(Pose& p, const Rigged& r, WingPose w) {
    for (float side : {1.0f, -1.0f}) {
        const int shoulder = side > 0 ? r.wingL : r.wingR, elbow = side > 0 ? r.outerL : r.outerR;
        // Spread: lift about z, sweep about y. Folded: swept 80 back and stood on edge.
        const glm::quat spread = about({0, 0, 1}, side * w.lift) * about({0, 1, 0}, side * w.sweep);
        const glm::quat folded = about({0, 0, 1}, side * 80.0f) * about({0, 1, 0}, side * 82.0f);
        // fold blends between the two rotations: 0 gives the spread wing, 1 the folded one. At 1
        // the lift, sweep and bend have no effect, so a pose that needs them has to open the wing
        // at least partly.
        p.turn(shoulder, glm::slerp(spread, folded, w.fold));
        const glm::quat outerSpread = about({0, 0, 1}, side * w.bend);
        const glm::quat outerFolded = about({0, 1, 0}, side * 160.0f) * about({1, 0, 0}, 8.0f);
        p.turn(elbow, glm::slerp(outerSpread, outerFolded, w.fold));
    }
}

// Angles are in degrees about the x axis. The legs turn separately, but one curl value serves both
// feet.
void legsPose(Pose& p, const Rigged& r, float left, float right, float talonCurl = 0) {
    p.turn(r.legL, about({1, 0, 0}, left));
    p.turn(r.legR, about({1, 0, 0}, right));
    p.turn(r.talonsL, about({1, 0, 0}, talonCurl));
    p.turn(r.talonsR, about({1, 0, 0}, talonCurl));
}

// A flapping wing at phase `t` of a beat: up at 0, down at 0.5. `strength` scales the stroke.
WingPose beat(float t, float strength, float sweep = 5) {
    WingPose w;
    // At strength 1 the wing goes from 35 degrees up at phase 0 to 45 down at 0.5; the -5 makes
    // the downstroke the deeper one.
    w.lift = strength * (40.0f * std::cos(6.2831853f * t) - 5.0f);
    // The outer panel follows 0.12 of a beat behind the shoulder, which makes the wing look
    // flexible and not like a stiff board.
    w.bend = strength * 20.0f * std::cos(6.2831853f * (t - 0.12f));
    w.sweep = sweep;
    return w;
}

// The common resting pose: wings fully folded, legs straight, body shifted by bob. Clips build on
// it, with a small bob for breathing and a negative one to lower the body.
void standing(Pose& p, const Rigged& r, float bob) {
    wingPose(p, r, {0, 0, 1, 0});
    legsPose(p, r, 0, 0);
    p.move(r.body, vec3(0, bob, 0));
}

// The formulas take t as the fraction of the clip that has passed. ModelsTest requires a clip here
// for each state's clip name in BaldEagle.json, so renaming or dropping one can break that match.
void playerClips(Document& d, const Rigged& r, const BirdLook& look) {
    const float legSwing = 28;
    addClip(d, "Idle", 2.0f, 8, [&](float t, Pose& p) {
        standing(p, r, 0.006f * wave(t));
        p.turn(r.head, about({0, 1, 0}, 18.0f * wave(t)));
    });
    const auto walk = [&](float speed, float swing, float open) {
        // speed, swing and open are copied because they belong to the call of walk, which has
        // ended when the pose function runs. The rest is captured by reference and lives as long
        // as playerClips does.
        return [&, speed, swing, open](float t, Pose& p) {
            wingPose(p, r, {10, 20, 1 - open, 0});
            // The legs get opposite angles. A speed of -1 flips both signs, which turns the stride
            // round for "WalkBack" while the bob and the sway stay the same.
            legsPose(p, r, swing * wave(t) * speed, -swing * wave(t) * speed);
            // The absolute value lifts the body on both halves of the swing, once for each step,
            // and never pushes it below its resting height.
            p.move(r.body, vec3(0, 0.015f * std::abs(wave(t)), 0));
            p.turn(r.body, about({0, 0, 1}, 5.0f * wave(t)));
            p.turn(r.head, about({1, 0, 0}, 6.0f * wave(2 * t)));
        };
    };
    addClip(d, "Walk", 1.0f, 8, walk(1, legSwing, 0));
    // Run swings the legs by 42 degrees in place of 28 and holds the wings 0.35 open, which is a
    // fold of 0.65.
    addClip(d, "Run", 0.8f, 8, walk(1, legSwing * 1.5f, 0.35f));
    addClip(d, "WalkBack", 1.0f, 8, walk(-1, legSwing, 0));
    addClip(d, "Crouch", 1.0f, 4, [&](float t, Pose& p) {
        standing(p, r, -0.06f);
        legsPose(p, r, 35, 35, -20);
        p.turn(r.head, about({1, 0, 0}, 10.0f + 3.0f * wave(t)));
    });
    addClip(d, "Sit", 2.0f, 4, [&](float t, Pose& p) {
        standing(p, r, -0.1f + 0.004f * wave(t));
        legsPose(p, r, 70, 70, -40);
    });
    // Starts from the drop of 0.1 and the leg angle of 70 used by "Sit", so it can follow that
    // clip, and reaches the standing pose at t = 1. Halfway the values are -0.05 and 35.
    addClip(d, "StandUp", 0.8f, 4, [&](float t, Pose& p) {
        standing(p, r, -0.1f * (1 - t));
        legsPose(p, r, 70 * (1 - t), 70 * (1 - t));
    });
    addClip(d, "JumpLeftFoot", 0.8f, 6, [&](float t, Pose& p) {
        // The sine of half a turn is 0 at both ends and 1 in the middle, so the wings open and
        // fold again within the clip. The one-shot moves below use the same curve, named k, to
        // leave their starting pose and return to it.
        wingPose(p, r, {30 * std::sin(3.14159f * t), 10, 1 - std::sin(3.14159f * t), 0});
        legsPose(p, r, 40 * std::sin(3.14159f * t), 10);
    });
    addClip(d, "Hit", 0.6f, 6, [&](float t, Pose& p) {
        const float k = std::sin(3.14159f * t);
        wingPose(p, r, {20 * k, 10, 1 - 0.6f * k, 0});
        legsPose(p, r, 0, 0);
        p.turn(r.body, about({1, 0, 0}, -20 * k));
        p.turn(r.head, about({1, 0, 0}, -25 * k));
    });
    addClip(d, "Attack", 0.7f, 6, [&](float t, Pose& p) {
        const float k = std::sin(3.14159f * t);
        standing(p, r, 0);
        p.turn(r.body, about({1, 0, 0}, 25 * k));
        p.turn(r.head, about({1, 0, 0}, 35 * k));
    });
    addClip(d, "Attack2", 0.9f, 6, [&](float t, Pose& p) {
        const float k = std::sin(3.14159f * t);
        wingPose(p, r, {35 * k, 0, 1 - k, 10 * k});
        legsPose(p, r, -20 * k, -20 * k);
        p.turn(r.body, about({1, 0, 0}, -15 * k));
    });
    for (const char* name : {"Grooming", "Grooming2"}) {
        // The two clips differ only in the side the head turns to.
        const float side = std::string(name) == "Grooming" ? 1.0f : -1.0f;
        addClip(d, name, 1.5f, 8, [&, side](float t, Pose& p) {
            const float k = std::sin(3.14159f * t);
            standing(p, r, 0);
            // The quick nibble is multiplied by k as well, so it fades out at both ends and the
            // head does not jerk when the clip starts or stops.
            p.turn(r.head, about({0, 1, 0}, side * 110 * k) * about({1, 0, 0}, 25 * k + 8 * wave(3 * t) * k));
        });
    }
    addClip(d, "Call", 1.0f, 6, [&](float t, Pose& p) {
        const float k = std::sin(3.14159f * t);
        standing(p, r, 0);
        p.turn(r.head, about({1, 0, 0}, -40 * k));
        p.turn(r.beak, about({1, 0, 0}, -10 * k));
    });
    addClip(d, "Eat", 3.0f, 24, [&](float t, Pose& p) {
        standing(p, r, 0);
        // Taking the fraction of 5 * t restarts the peck five times in the clip, which is once
        // every 0.6 of its 3.0 length.
        const float peck = pulse(std::fmod(t * 5, 1.0f));
        p.turn(r.body, about({1, 0, 0}, 30));
        p.turn(r.head, about({1, 0, 0}, 20 + 35 * peck));
        legsPose(p, r, -25, -25);
    });
    addClip(d, "Pick", 0.5f, 4, [&](float t, Pose& p) {
        const float k = std::sin(3.14159f * t);
        wingPose(p, r, {10 * k, 10, 1 - 0.5f * k, 0});
        legsPose(p, r, 50 * k, 50 * k, 30 * k);
        p.turn(r.body, about({1, 0, 0}, 35 * k));
    });
    addClip(d, "TakeOff", 1.2f, 24, [&](float t, Pose& p) {
        WingPose w = beat(std::fmod(t * 2, 1.0f), 1.3f);
        // beat() leaves fold at 0, so it is set afterwards. The wings unfold during the first
        // fifth of the clip while the beat is already running.
        w.fold = 1 - ramp(t, 0, 0.2f);
        wingPose(p, r, w);
        legsPose(p, r, 30 * (1 - t), 30 * (1 - t));
        p.turn(r.body, about({1, 0, 0}, -25 * (1 - t)));
    });
    // The number of beats matches the clip's length: one in 0.5 and two in 1.0, so both hover
    // clips flap at the same rate. Changing one number alone would change the speed of the wings.
    const auto hover = [&](int beats) {
        return [&, beats](float t, Pose& p) {
            wingPose(p, r, beat(std::fmod(t * static_cast<float>(beats), 1.0f), 1.2f, 15));
            legsPose(p, r, 45, 45, 20);
            p.turn(r.body, about({1, 0, 0}, -35));
            // Turns the head back against the body's 35 degrees, leaving it only 5 degrees from
            // level.
            p.turn(r.head, about({1, 0, 0}, 30));
            p.turn(r.tail, about({1, 0, 0}, 15 * wave(t * static_cast<float>(beats))));
        };
    };
    addClip(d, "HoverOnce", 0.5f, 8, hover(1));
    addClip(d, "Hover", 1.0f, 16, hover(2));
    addClip(d, "Fly", 0.8f, 16, [&](float t, Pose& p) {
        wingPose(p, r, beat(t, 1));
        legsPose(p, r, -70, -70, -30);
        p.move(r.body, vec3(0, -0.02f * wave(t, 0.25f), 0));
        p.turn(r.tail, about({1, 0, 0}, 4 * wave(t)));
    });
    // Soaring: wings held spread, a little raised, tips bent up; the renderer blends it in when
    // the bird glides.
    addClip(d, "Glide", 2.0f, 8, [&](float t, Pose& p) {
        // The lift drifts between about 6 and 10 degrees, so a long glide does not look frozen.
        wingPose(p, r, {8 + 2 * wave(t), 0, 0, 6});
        legsPose(p, r, -75, -75, -30);
        p.turn(r.body, about({0, 0, 1}, 3 * wave(t)));
    });
    addClip(d, "Dive", 0.6f, 4, [&](float t, Pose& p) {
        // A fold of 0.35 on top of a strong sweep draws the wings in without closing them against
        // the flank.
        wingPose(p, r, {15, 55, 0.35f, -10});
        legsPose(p, r, -80, -80, -30);
        p.turn(r.body, about({1, 0, 0}, 25 + 3 * wave(t)));
    });
    addClip(d, "Climb", 0.6f, 12, [&](float t, Pose& p) {
        wingPose(p, r, beat(std::fmod(t * 1.5f, 1.0f), 1.25f));
        legsPose(p, r, -70, -70, -30);
        p.turn(r.body, about({1, 0, 0}, -20));
    });
    addClip(d, "AirAttack", 0.7f, 8, [&](float t, Pose& p) {
        const float k = std::sin(3.14159f * t);
        wingPose(p, r, {45 * k, 20 * (1 - k), 0, 15 * k});
        // The legs swing out as k grows while the curl falls from 40 to 0, so the talons are open
        // when the legs reach furthest.
        legsPose(p, r, 60 * k, 60 * k, 40 * (1 - k));
        p.turn(r.body, about({1, 0, 0}, -30 * k));
    });
    addClip(d, "Carry", 1.0f, 16, [&](float t, Pose& p) {
        wingPose(p, r, beat(std::fmod(t * 1.25f, 1.0f), 1.15f));
        legsPose(p, r, 10, 10, 40);
        p.turn(r.body, about({1, 0, 0}, -10));
    });
    addClip(d, "AttackDive", 0.5f, 4, [&](float t, Pose& p) {
        wingPose(p, r, {25, 60, 0.2f, -15 + 3 * wave(t)});
        legsPose(p, r, 50, 50, -20);
        p.turn(r.body, about({1, 0, 0}, 20));
    });
    addClip(d, "AttackStrike", 1.0f, 16, [&](float t, Pose& p) {
        wingPose(p, r, beat(std::fmod(t * 2, 1.0f), 1.3f, 20));
        legsPose(p, r, 70, 70, 45 * pulse(t));
        p.turn(r.body, about({1, 0, 0}, -40));
    });
    addClip(d, "Land", 0.8f, 8, [&](float t, Pose& p) {
        // The wings stay open until 0.6 of the clip and then fold completely. With legs and body
        // back at 0 as well, the last pose is the standing one and can lead into a ground clip.
        WingPose w{45 * (1 - t), 15, ramp(t, 0.6f, 1.0f), 20 * (1 - t)};
        wingPose(p, r, w);
        legsPose(p, r, 50 * (1 - t), 50 * (1 - t), 0);
        p.turn(r.body, about({1, 0, 0}, -30 * (1 - t)));
    });
    // Dying: the bird falls onto its left side, wings limp.
    const auto fallen = [&](float k, Pose& p) {
        // k is how far the fall has gone. At 0 the pose equals standing with folded wings; at 1
        // the bird is rolled by 85 degrees with its wings partly open, at a fold of 0.3.
        wingPose(p, r, {-20 * k, 30 * k, 1 - 0.7f * k, -30 * k});
        legsPose(p, r, 20 * k, -10 * k, 40 * k);
        p.turn(r.body, about({0, 0, 1}, 85 * k));
        p.move(r.body, vec3(0, -look.body.y * 0.3f * k, 0));
        p.turn(r.head, about({0, 1, 0}, 30 * k) * about({1, 0, 0}, 20 * k));
    };
    // The fall is over at 0.6 of the clip, and the bird lies still for the rest.
    addClip(d, "Die", 1.5f, 8, [&](float t, Pose& p) { fallen(ramp(t, 0, 0.6f), p); });
    // The same fall played backwards, with a short hold at each end, so its first pose is the last
    // one of "Die".
    addClip(d, "Rebirth", 1.2f, 8, [&](float t, Pose& p) { fallen(1 - ramp(t, 0.1f, 0.9f), p); });
}

// A smaller set for birds the player does not steer. "Fly" holds exactly one wing beat, so
// beatLength sets how fast the bird flaps: shorter means faster.
void flyingClips(Document& d, const Rigged& r, float beatLength) {
    addClip(d, "Idle", 2.0f, 8, [&](float t, Pose& p) {
        standing(p, r, 0.005f * wave(t));
        p.turn(r.head, about({0, 1, 0}, 25.0f * wave(t)));
    });
    addClip(d, "Walk", 0.6f, 8, [&](float t, Pose& p) {
        wingPose(p, r, {0, 0, 1, 0});
        legsPose(p, r, 30 * wave(t), -30 * wave(t));
        p.turn(r.head, about({1, 0, 0}, 15 * wave(2 * t)));
    });
    addClip(d, "Fly", beatLength, 12, [&](float t, Pose& p) {
        wingPose(p, r, beat(t, 1.1f));
        legsPose(p, r, -70, -70, -30);
        p.move(r.body, vec3(0, -0.015f * wave(t, 0.25f), 0));
    });
    addClip(d, "Glide", 2.0f, 8, [&](float t, Pose& p) {
        wingPose(p, r, {8 + 2 * wave(t), 0, 0, 6});
        legsPose(p, r, -75, -75, -30);
    });
}

// Only a resting and a flying clip. The head turns widely in "Idle" because the body barely moves
// while the bird sits.
void perchedClips(Document& d, const Rigged& r) {
    addClip(d, "Idle", 3.0f, 12, [&](float t, Pose& p) {
        standing(p, r, 0.004f * wave(t));
        p.turn(r.head, about({0, 1, 0}, 35.0f * wave(t)) * about({1, 0, 0}, 5 * wave(2 * t)));
    });
    addClip(d, "Fly", 0.7f, 12, [&](float t, Pose& p) {
        wingPose(p, r, beat(t, 1));
        legsPose(p, r, -70, -70, -30);
    });
}

// Builds the skeleton and its geometry first and adds the clips second, because they address nodes
// by the indices in Rigged. d refers into file, so what is added through it is part of the
// returned model.
ModelFile bird(const BirdLook& look) {
    ModelFile file{look.name, {}};
    Document& d = file.document;
    const Rigged r = buildBody(d, look);
    switch (look.clips) {
        case BirdLook::Clips::Player: playerClips(d, r, look); break;
        case BirdLook::Clips::Flying: flyingClips(d, r, 0.45f); break;
        case BirdLook::Clips::Perched: perchedClips(d, r); break;
        // The young share the perched birds' clips; a separate case lets them get their own
        // without touching the adults.
        case BirdLook::Clips::Young: perchedClips(d, r); break;
    }
    return file;
}

// The complete look of the player's bird and the starting point for the others in addBirds, which
// copy it and replace what differs. A value changed here therefore also reaches each copy that
// does not set it.
BirdLook eagle() {
    BirdLook b;
    b.name = "Eagle";
    b.box = {0.6f, 0.5f, 0.8f};
    b.body = {0.16f, 0.15f, 0.33f};
    b.plumage = {0.36f, 0.24f, 0.14f, 1};
    b.belly = {0.3f, 0.2f, 0.12f, 1};
    b.headColour = {0.96f, 0.95f, 0.9f, 1};
    b.tailColour = {0.95f, 0.94f, 0.9f, 1};
    b.beakColour = {0.98f, 0.78f, 0.2f, 1};
    b.legColour = {0.95f, 0.75f, 0.2f, 1};
    b.tipColour = {0.2f, 0.13f, 0.08f, 1};
    // The first entry repeats the base colours and stands for the unchanged bird. ModelsTest
    // compares both the names and their order, and the position is the index stored in the model.
    b.variants = {{"BaldEagle", b.plumage, b.headColour},
                  {"GoldenEagle", {0.78f, 0.55f, 0.18f, 1}, {0.95f, 0.8f, 0.4f, 1}},
                  {"StormEagle", {0.26f, 0.31f, 0.42f, 1}, {0.78f, 0.82f, 0.9f, 1}}};
    b.clips = BirdLook::Clips::Player;
    return b;
}

}  // namespace

// Appends one model for each bird. Names must be unique, since each becomes a .glb file in the
// content, and after a change here those files have to be generated again for ModelsTest to pass.
void addBirds(std::vector<ModelFile>& out) {
    out.push_back(bird(eagle()));

    BirdLook rival = eagle();
    rival.name = "RivalEagle";
    rival.box = {0.8f, 0.6f, 0.8f};
    rival.body = {0.2f, 0.17f, 0.33f};
    rival.plumage = {0.22f, 0.16f, 0.12f, 1};
    rival.headColour = {0.55f, 0.42f, 0.3f, 1};
    rival.tailColour = {0.3f, 0.22f, 0.15f, 1};
    // The copy would otherwise carry the eagle's skins into this model. The other copies clear the
    // list for the same reason.
    rival.variants.clear();
    rival.clips = BirdLook::Clips::Flying;
    out.push_back(bird(rival));

    BirdLook pigeon = eagle();
    pigeon.name = "Pigeon";
    pigeon.box = {0.5f, 0.5f, 0.6f};
    pigeon.body = {0.1f, 0.1f, 0.18f};
    pigeon.head = 0.065f;
    // The head position does not follow the body by itself. The default of 0.3 ahead would leave
    // the head floating in front of a body that is only 0.18 long from its centre.
    pigeon.headAt = {0, 0.09f, 0.17f};
    pigeon.beak = 0.035f;
    pigeon.hooked = false;
    pigeon.wing = 0.55f;
    pigeon.wingChord = 0.18f;
    pigeon.tail = 0.12f;
    pigeon.leg = 0.06f;
    pigeon.plumage = {0.6f, 0.62f, 0.7f, 1};
    pigeon.belly = {0.55f, 0.5f, 0.62f, 1};
    pigeon.headColour = {0.45f, 0.5f, 0.6f, 1};
    pigeon.tailColour = {0.4f, 0.42f, 0.5f, 1};
    pigeon.beakColour = {0.3f, 0.28f, 0.3f, 1};
    pigeon.legColour = {0.85f, 0.35f, 0.35f, 1};
    pigeon.tipColour = {0.25f, 0.26f, 0.3f, 1};
    pigeon.variants.clear();
    pigeon.clips = BirdLook::Clips::Flying;
    out.push_back(bird(pigeon));

    // The allies perch upright in a box 0.8 m wide and 1.2 m tall.
    const auto ally = [&](const char* name, float upright, vec3 body, float head, float leg, float beak, bool hooked, Colour plumage,
                          Colour belly, Colour headColour) {
        BirdLook b = eagle();
        b.name = name;
        b.box = {0.8f, 1.2f, 0.8f};
        b.body = body;
        b.upright = upright;
        b.head = head;
        // Derived from the body's length so that the head sits near the front end whatever the
        // size. The Owl's 0.32 gives 0.048 up and 0.304 forward, before the body is tilted
        // upright.
        b.headAt = {0, body.z * 0.15f, body.z * 0.95f};
        b.leg = leg;
        b.beak = beak;
        b.hooked = hooked;
        b.wing = 0.8f;
        b.plumage = plumage;
        b.belly = belly;
        b.headColour = headColour;
        b.tailColour = plumage;
        // Allies have no tail or tip colour of their own: the tail repeats the plumage and the
        // tips are the plumage shaded by 0.6.
        b.tipColour = shade(plumage, 0.6f);
        b.variants.clear();
        b.clips = BirdLook::Clips::Perched;
        out.push_back(bird(b));
    };
    // The long leg raises the whole bird: with 0.45 the body's centre comes to about 0.08 above
    // the middle of the box, while the Owl's lies below it.
    ally("Heron", 62, {0.13f, 0.13f, 0.3f}, 0.07f, 0.45f, 0.2f, false, {0.62f, 0.66f, 0.72f, 1}, {0.85f, 0.86f, 0.88f, 1},
         {0.9f, 0.9f, 0.92f, 1});
    ally("Owl", 72, {0.2f, 0.2f, 0.32f}, 0.15f, 0.12f, 0.05f, true, {0.55f, 0.42f, 0.28f, 1}, {0.82f, 0.72f, 0.55f, 1},
         {0.7f, 0.58f, 0.42f, 1});
    ally("Falcon", 60, {0.16f, 0.16f, 0.34f}, 0.1f, 0.2f, 0.06f, true, {0.38f, 0.4f, 0.46f, 1}, {0.9f, 0.86f, 0.78f, 1},
         {0.28f, 0.3f, 0.36f, 1});
    ally("Kite", 58, {0.16f, 0.16f, 0.36f}, 0.1f, 0.2f, 0.07f, true, {0.62f, 0.34f, 0.18f, 1}, {0.72f, 0.45f, 0.28f, 1},
         {0.85f, 0.82f, 0.78f, 1});
    ally("Crow", 50, {0.15f, 0.15f, 0.32f}, 0.1f, 0.2f, 0.09f, false, {0.12f, 0.12f, 0.15f, 1}, {0.1f, 0.1f, 0.13f, 1},
         {0.14f, 0.14f, 0.17f, 1});

    // The young: downy and round, with stubby wings.
    BirdLook young = eagle();
    young.name = "Eaglet";
    young.box = {0.45f, 0.4f, 0.6f};
    young.body = {0.15f, 0.14f, 0.2f};
    young.head = 0.1f;
    young.headAt = {0, 0.12f, 0.16f};
    young.beak = 0.04f;
    // The panels and fingers are fractions of this length and of the chord, so a stubby wing needs
    // no geometry of its own: 0.25 gives panels of 0.1125 and 0.1375.
    young.wing = 0.25f;
    young.wingChord = 0.12f;
    young.tail = 0.05f;
    young.leg = 0.06f;
    young.plumage = {0.78f, 0.76f, 0.72f, 1};
    young.belly = {0.9f, 0.88f, 0.85f, 1};
    young.headColour = {0.85f, 0.84f, 0.8f, 1};
    young.tailColour = young.plumage;
    young.tipColour = {0.6f, 0.58f, 0.55f, 1};
    young.variants.clear();
    young.clips = BirdLook::Clips::Young;
    out.push_back(bird(young));
}

}  // namespace talon::models
