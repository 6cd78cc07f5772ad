// Creatures on four (or six) legs: the prey and the hunters of the level, the traders, the
// carcasses; and the insects.
#include "tools/models/Models.h"
#include "tools/models/Rig.h"

#include <algorithm>
#include <cmath>

namespace talon::models {
namespace {

using glm::vec3;

// How a four-legged creature looks, in metres; the model is fitted to `box` (the object's
// scale: x width, y height, z length), its feet on the box's floor.
struct BeastLook {
    // Serves as both the model file's name and its root node's name. A look copied from another
    // needs a new one, or two models carry the same name.
    std::string name;
    // Has no default here, and neither do body and the three colours, so each look has to fill
    // them in. No axis may be zero, because beast() divides by this vector.
    vec3 box;
    vec3 body;  // radii
    float leg = 0.3f;  // hip to ground
    float legRadius = 0.04f;
    vec3 head{0.1f, 0.1f, 0.12f};
    float neck = 0.15f;  // head above the body's centre
    float snout = 0.08f;
    float ear = 0.08f;
    float earWidth = 0.04f;
    float tail = 0.15f;
    float tailRadius = 0.04f;
    float tailLift = 30;  // degrees above level
    Colour coat, belly, dark;
    bool antlers = false;
    bool spots = false;
    bool longHind = false;  // hares and rabbits
    bool tufts = false;  // lynx
    // Raises the hind hip joints and lengthens the hind legs by the same amount, so the hind feet
    // stay on the floor.
    float hindLift = 0;  // hares sit higher behind
};

// Holds node indices into the Document, not pointers. buildBeast fills them in and beastClips uses
// them to say which node each turn or move applies to. Even leg slots are on the +x side.
struct Beast {
    int root, body, head, tail, legs[4];  // FL, FR, BL, BR
};

// Shapes are built in white or a grey shade of it, while the tint comes from the material passed
// to d.add. One mesh recipe therefore serves all coats.
constexpr Colour kWhite{1, 1, 1, 1};

// Builds the whole animal in metres under parent. Body hangs from parent, and head, tail and legs
// hang from Body, so moving or pitching Body carries them along. Each part's mesh is placed
// relative to its own node, which is the joint it swings around.
Beast buildBeast(Document& d, const BeastLook& b, int parent, vec3 at) {
    Beast r{};
    r.root = parent;
    const int coat = d.material("Coat", b.coat);
    const int belly = d.material("Belly", b.belly);
    const int dark = d.material("Dark", b.dark);
    // The model is centred on its origin, so the floor lies half the box height below it, at -0.7
    // for the deer's 1.4 box.
    const float floor = -b.box.y * 0.5f;
    // Sinks the torso a quarter of its vertical radius below leg height, so the legs run into it.
    // For the deer, -0.7 + 0.66 + 0.1725 puts the centre at 0.1325 and the underside 0.6025 above
    // the floor, under the 0.66 leg.
    const float centreY = floor + b.leg + b.body.y * 0.75f;
    r.body = d.node("Body", parent, at + vec3(0, centreY, -b.box.z * 0.04f));

    MeshBuilder torso;
    // Darkens with the normal's direction, from 1.0 on the back down to 0.7 underneath, which
    // gives the flat coat colour some depth.
    torso.ellipsoid(vec3(0), b.body, 10, 8, kWhite, [](vec3 n) { return shade(kWhite, 0.85f + 0.15f * n.y); });
    d.add(r.body, std::move(torso), coat);
    MeshBuilder under;
    under.ellipsoid(vec3(0, -b.body.y * 0.35f, 0), b.body * vec3(0.75f, 0.6f, 0.85f), 6, 4, kWhite);
    d.add(r.body, std::move(under), belly);
    if (b.spots) {
        MeshBuilder spots;
        for (int i = 0; i < 6; ++i) {
            // Steps along the back from -0.6 to 0.6 of the body's half length in strides of 0.24,
            // with the sides alternating. The spots are added with the belly material, so they
            // take that colour.
            const float z = b.body.z * (-0.6f + 0.24f * static_cast<float>(i));
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            spots.box(vec3(side * b.body.x * 0.55f, b.body.y * 0.72f, z), vec3(0.02f, 0.012f, 0.025f), kWhite);
        }
        d.add(r.body, std::move(spots), belly);
    }

    // The neck mesh belongs to this node too, so a head turn swings the neck around the point
    // where it meets the skull.
    r.head = d.node("Head", r.body, vec3(0, b.neck, b.body.z * 0.85f));
    MeshBuilder neck;
    // The lower end sits 0.1 of the neck height above the body's centre and at 0.6 of its half
    // length, which is inside the torso. That hides the join, also while the head moves.
    neck.frustum(vec3(0, -b.neck * 0.9f, -b.body.z * 0.25f), vec3(0, 0, 0), b.head.x * 0.9f, b.head.x * 0.7f, 6, kWhite);
    d.add(r.head, std::move(neck), coat);
    MeshBuilder skull;
    skull.ellipsoid(vec3(0, 0, b.head.z * 0.3f), b.head, 7, 5, kWhite, [](vec3 n) { return shade(kWhite, 0.9f + 0.1f * n.y); });
    // Starts inside the skull so that no gap shows, which means less than the full snout length
    // sticks out. On the wolf the snout runs from 0.135 to 0.275 while the skull ends at 0.195,
    // leaving 0.08 in view.
    skull.frustum(vec3(0, -b.head.y * 0.2f, b.head.z * 0.9f), vec3(0, -b.head.y * 0.35f, b.head.z * 0.9f + b.snout), b.head.x * 0.55f,
                  b.head.x * 0.3f, 6, shade(kWhite, 0.95f));
    d.add(r.head, std::move(skull), coat);
    MeshBuilder face;
    // Nose and eyes are sized for a head radius of 0.08 and scale with head.x. The wolf's 0.12
    // gives a factor of 1.5, so the nose's 0.018 becomes 0.027.
    face.box(vec3(0, -b.head.y * 0.35f, b.head.z * 0.9f + b.snout), vec3(0.018f, 0.014f, 0.01f) * (b.head.x / 0.08f), kWhite);
    for (float s : {-1.0f, 1.0f})
        face.box(vec3(s * b.head.x * 0.6f, b.head.y * 0.3f, b.head.z * 0.75f), vec3(0.012f, 0.014f, 0.012f) * (b.head.x / 0.08f), kWhite);
    d.add(r.head, std::move(face), dark);
    MeshBuilder ears;
    for (float s : {-1.0f, 1.0f}) {
        const vec3 base(s * b.head.x * 0.55f, b.head.y * 0.7f, b.head.z * 0.1f);
        const vec3 tip = base + vec3(s * b.ear * 0.25f, b.ear, -b.ear * 0.25f);
        // Mirroring a triangle across x reverses its winding, so the first two corners are swapped
        // on the -x side to keep both ears facing the matching way.
        ears.polygon(s > 0 ? std::vector<vec3>{base + vec3(0, 0, b.earWidth), base - vec3(0, 0, b.earWidth), tip}
                           : std::vector<vec3>{base - vec3(0, 0, b.earWidth), base + vec3(0, 0, b.earWidth), tip},
                     kWhite, 0.015f);
        // The end radius of zero makes a pointed tip. The height follows the ear, 0.036 for a 0.09
        // ear, and the dark shade is applied on top of the coat material.
        if (b.tufts) ears.frustum(tip, tip + vec3(0, b.ear * 0.4f, 0), 0.008f, 0.0f, 3, shade(kWhite, 0.3f));
    }
    d.add(r.head, std::move(ears), coat);
    if (b.antlers) {
        MeshBuilder antlers;
        for (float s : {-1.0f, 1.0f}) {
            const vec3 base(s * b.head.x * 0.35f, b.head.y * 0.8f, b.head.z * 0.2f);
            // Antler offsets are fixed metres and do not grow with the look, unlike the base
            // points, which follow the head. The third piece of each antler branches forward from
            // the middle of this beam.
            const vec3 up = base + vec3(s * 0.08f, 0.22f, -0.04f);
            antlers.frustum(base, up, 0.018f, 0.01f, 4, kWhite);
            antlers.frustum(up, up + vec3(s * 0.1f, 0.1f, -0.05f), 0.01f, 0.004f, 4, kWhite);
            antlers.frustum(base + (up - base) * 0.5f, base + (up - base) * 0.5f + vec3(0, 0.1f, 0.08f), 0.01f, 0.004f, 4, kWhite);
        }
        d.add(r.head, std::move(antlers), d.material("Antler", {0.85f, 0.78f, 0.62f, 1}));
    }

    // The joint lies at 0.92 of the body's half length, just inside the rear of the torso, and the
    // mesh runs backwards from it along -z.
    r.tail = d.node("Tail", r.body, vec3(0, b.body.y * 0.3f, -b.body.z * 0.92f), about({1, 0, 0}, -b.tailLift));
    MeshBuilder tail;
    tail.frustum(vec3(0), vec3(0, 0, -b.tail), b.tailRadius, b.tailRadius * 0.45f, 6, kWhite);
    // Tails shorter than 0.1 take the belly colour, as with the hare (0.05) and the deer (0.08).
    // The lynx's tail is exactly 0.1 and so keeps the coat colour.
    d.add(r.tail, std::move(tail), b.tail < 0.1f ? belly : coat);

    const char* names[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    for (int i = 0; i < 4; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const bool front = i < 2;
        // Relative to the body's centre and inside the torso. The leg length below is worked out
        // from this value, so a change here does not lift the feet off the floor.
        const float hipY = -b.body.y * 0.35f + (front ? 0.0f : b.hindLift);
        const vec3 hip(side * b.body.x * 0.55f, hipY, (front ? 0.68f : -0.66f) * b.body.z);
        r.legs[i] = d.node(names[i], r.body, hip);
        // Distance from the hip joint to the floor, which is more than b.leg because the joint
        // lies higher. For the wolf, 0.0925 - 0.0665 + 0.5 gives 0.526 against a leg of 0.45.
        const float length = centreY + hipY - floor;
        MeshBuilder leg;
        const float thick = b.legRadius * (front ? 1.0f : (b.longHind ? 1.6f : 1.25f));
        // The top reaches above the hip into the torso to cover the joint. Both leg segments meet
        // at 55% of the length, set back 0.02 on hind legs, but they share one node, so the knee
        // is a fixed shape and cannot bend in a clip.
        leg.frustum(vec3(0, b.body.y * 0.15f, 0), vec3(0, -length * 0.55f, front ? 0.0f : -0.02f), thick * 1.3f, thick, 5, kWhite);
        leg.frustum(vec3(0, -length * 0.55f, front ? 0.0f : -0.02f), vec3(0, -length + 0.02f, 0.01f), thick * 0.9f, thick * 0.7f, 5,
                    kWhite);
        d.add(r.legs[i], std::move(leg), coat);
        MeshBuilder foot;
        // On hares and rabbits the hind foot is four times the already thicker hind leg: 0.022 *
        // 1.6 * 4 is about 0.14, against 0.035 in front.
        const float footLength = b.longHind && !front ? thick * 4.0f : thick * 1.6f;
        foot.box(vec3(0, -length + 0.015f, footLength * 0.35f), vec3(thick * 0.9f, 0.015f, footLength * 0.6f), kWhite);
        d.add(r.legs[i], std::move(foot), dark);
    }
    return r;
}

// Adds the four clips for a beast whose nodes already exist. The callbacks capture r and the legs
// helper by reference, so they are valid only while this call runs.
void beastClips(Document& d, const Beast& r) {
    // Angles are in degrees around the x axis, in the same order as Beast::legs. Each clip sets
    // all four legs through this helper.
    const auto legs = [&](Pose& p, float fl, float fr, float bl, float br) {
        p.turn(r.legs[0], about({1, 0, 0}, fl));
        p.turn(r.legs[1], about({1, 0, 0}, fr));
        p.turn(r.legs[2], about({1, 0, 0}, bl));
        p.turn(r.legs[3], about({1, 0, 0}, br));
    };
    addClip(d, "Idle", 3.0f, 12, [&](float t, Pose& p) {
        legs(p, 0, 0, 0, 0);
        // The product applies the nod first and the sideways look second, so the nod follows
        // wherever the head is facing. fmod restarts the pulse halfway, for example t = 0.75 gives
        // 0.5, which makes two nods per clip.
        p.turn(r.head, about({0, 1, 0}, 20 * wave(t)) * about({1, 0, 0}, 8 * pulse(std::fmod(2 * t, 1.0f))));
        p.turn(r.tail, about({0, 1, 0}, 15 * wave(3 * t)));
        p.move(r.body, vec3(0, 0.004f * wave(2 * t), 0));
    });
    addClip(d, "Walk", 1.0f, 12, [&](float t, Pose& p) {
        const float a = 24 * wave(t);
        legs(p, a, -a, -a, a);  // diagonal pairs
        p.turn(r.head, about({1, 0, 0}, 4 * wave(2 * t)));
        p.turn(r.tail, about({0, 1, 0}, 10 * wave(t)));
        // Taking the absolute value lifts the body in both halves of the stride, once for each
        // diagonal pair.
        p.move(r.body, vec3(0, 0.01f * std::abs(wave(t)), 0));
    });
    addClip(d, "Run", 0.6f, 12, [&](float t, Pose& p) {
        // The hind legs run at a phase offset of 0.35 from the front ones. Within a pair the
        // second leg swings only 0.8 as far, 32 degrees against 40, so the two do not move as one.
        const float front = 40 * wave(t), back = 40 * wave(t, 0.35f);
        legs(p, front, front * 0.8f, -back, -back * 0.8f);  // a gallop: pairs together
        // Pitching the body also pitches the head, tail and legs, since they are its children. The
        // head's own turn on the next line comes on top of this.
        p.turn(r.body, about({1, 0, 0}, 6 * wave(t, 0.2f)));
        p.turn(r.head, about({1, 0, 0}, -6 * wave(t)));
        p.turn(r.tail, about({1, 0, 0}, 12 * wave(t)));
        p.move(r.body, vec3(0, 0.03f * pulse(std::fmod(t, 1.0f)), 0));
    });
    // Lifeless: legs stiff and apart, the head hanging; the renderer lays it on its side.
    addClip(d, "Dead", 0.6f, 4, [&](float t, Pose& p) {
        // One factor drives all the joints, so they leave the standing pose together and reach
        // their full angles together at k = 1.
        const float k = ramp(t, 0, 1);
        legs(p, 30 * k, 20 * k, -25 * k, -35 * k);
        p.turn(r.head, about({1, 0, 0}, 35 * k));
        p.turn(r.tail, about({1, 0, 0}, 25 * k));
    });
}

// Turns a look into a complete model. A standing beast gets the clips; a lying one is a still
// model with a wound and no clips.
ModelFile beast(const BeastLook& look, bool lying = false) {
    ModelFile file{look.name, {}};
    Document& d = file.document;
    const int root = d.node(look.name, -1, vec3(0));
    // Shrinks the metre-sized model to a unit box, which the object's scale stretches back to its
    // real size. The deer's feet at -0.7 land on -0.7 / 1.4 = -0.5. Index 0 is the root only
    // because it is the first node created, so nothing may be added before it.
    d.nodes[0].scale = 1.0f / look.box;
    if (!lying) {
        beastClips(d, buildBeast(d, look, root, vec3(0)));
        return file;
    }
    // On its side: the legs point out along +x, the flank rests on the floor.
    BeastLook standing = look;
    // buildBeast works upright, so the animal's height must come from the box's width. The carcass
    // box 0.9 by 0.5 becomes 0.5 by 0.9, which puts the feet at -0.45 before the turn and at x =
    // 0.45, the box's edge, after it.
    standing.box = {look.box.y, look.box.x, look.box.z};
    // Lowers the body's axis until the flank touches the floor. For the carcass that is -(0.25 -
    // 0.2) = -0.05, and taking off the 0.2 flank radius gives -0.25, the bottom of the box.
    const int side = d.node("Lying", root, vec3(0, -(look.box.y * 0.5f - look.body.x), 0), about({0, 0, 1}, 90));
    buildBeast(d, standing, side, vec3(0));
    // Torn open: red flesh and pale ribs on the upper flank.
    const int wound = d.node("Wound", root, vec3(0, -look.box.y * 0.5f + 2 * look.body.x, -look.box.z * 0.05f));
    MeshBuilder flesh;
    flesh.ellipsoid(vec3(0), vec3(look.body.y * 0.7f, 0.04f, look.body.z * 0.55f), 7, 3, kWhite);
    d.add(wound, std::move(flesh), d.material("Flesh", {0.62f, 0.1f, 0.08f, 1}));
    MeshBuilder ribs;
    for (int i = 0; i < 5; ++i) {
        const float z = look.body.z * (-0.35f + 0.17f * static_cast<float>(i));
        // Each rib is two pieces that meet at a peak of 0.07 with equal radii of 0.01. The peak
        // stands clear of the flesh, which rises only 0.04.
        ribs.frustum(vec3(-look.body.y * 0.5f, 0.02f, z), vec3(0, 0.07f, z), 0.012f, 0.01f, 4, kWhite);
        ribs.frustum(vec3(0, 0.07f, z), vec3(look.body.y * 0.5f, 0.02f, z), 0.01f, 0.008f, 4, kWhite);
    }
    d.add(wound, std::move(ribs), d.material("Bone", {0.92f, 0.88f, 0.78f, 1}));
    return file;
}

// Also the starting point for the rabbit, which keeps whatever it does not override, including the
// head, the legs and the raised hindquarters.
BeastLook hare() {
    BeastLook b;
    b.name = "Hare";
    b.box = {0.5f, 0.5f, 0.8f};
    b.body = {0.12f, 0.12f, 0.22f};
    b.leg = 0.1f;
    b.legRadius = 0.022f;
    b.head = {0.07f, 0.07f, 0.085f};
    b.neck = 0.1f;
    b.snout = 0.03f;
    b.ear = 0.16f;
    b.earWidth = 0.025f;
    b.tail = 0.05f;
    b.tailRadius = 0.035f;
    b.tailLift = 40;
    b.coat = {0.62f, 0.5f, 0.34f, 1};
    b.belly = {0.9f, 0.86f, 0.78f, 1};
    b.dark = {0.12f, 0.09f, 0.07f, 1};
    b.longHind = true;
    // Makes the hind legs 0.178 long from joint to floor, against 0.148 in front.
    b.hindLift = 0.03f;
    return b;
}

// AlphaWolf, Lynx, FoxTrader and BadgerTrader start as copies of this look, so a change here
// reaches each of them in the fields they do not set themselves.
BeastLook wolf() {
    BeastLook b;
    b.name = "Wolf";
    b.box = {0.7f, 1.0f, 1.5f};
    b.body = {0.17f, 0.19f, 0.45f};
    b.leg = 0.45f;
    b.legRadius = 0.035f;
    b.head = {0.12f, 0.12f, 0.15f};
    // Nothing clamps the parts to the box, so the heights have to add up by hand. Here 0.45 leg,
    // 0.1425 body, 0.2 neck, 0.084 to the ear's base and 0.1 ear make 0.9765 of the 1.0 available.
    b.neck = 0.2f;
    b.snout = 0.14f;
    b.ear = 0.1f;
    b.earWidth = 0.04f;
    b.tail = 0.38f;
    b.tailRadius = 0.06f;
    b.tailLift = -25;
    b.coat = {0.5f, 0.5f, 0.5f, 1};
    b.belly = {0.78f, 0.76f, 0.72f, 1};
    b.dark = {0.1f, 0.1f, 0.1f, 1};
    return b;
}

// Shared with the fawn and the carcass, which both have to switch the antlers off again.
BeastLook deer() {
    BeastLook b;
    b.name = "Deer";
    b.box = {0.8f, 1.4f, 1.6f};
    b.body = {0.17f, 0.23f, 0.46f};
    b.leg = 0.66f;
    b.legRadius = 0.03f;
    b.head = {0.09f, 0.1f, 0.14f};
    b.neck = 0.35f;
    b.snout = 0.1f;
    b.ear = 0.1f;
    b.earWidth = 0.04f;
    b.tail = 0.08f;
    b.tailRadius = 0.04f;
    b.tailLift = 20;
    b.coat = {0.6f, 0.4f, 0.24f, 1};
    b.belly = {0.9f, 0.85f, 0.75f, 1};
    b.dark = {0.12f, 0.08f, 0.06f, 1};
    b.antlers = true;
    return b;
}

// The insects: a dragonfly that hovers on four wings, a beetle on six legs.
ModelFile dragonfly() {
    ModelFile file{"Dragonfly", {}};
    Document& d = file.document;
    const vec3 box{0.6f, 0.6f, 0.6f};
    const int root = d.node("Dragonfly", -1, vec3(0));
    d.nodes[0].scale = 1.0f / box;
    // Sits at the centre of the box rather than on its floor, so the dragonfly hangs in mid-air.
    const int body = d.node("Body", root, vec3(0));
    const int shell = d.material("Body", {0.15f, 0.55f, 0.85f, 1});
    const int eyes = d.material("Eyes", {0.1f, 0.25f, 0.2f, 1});
    const int wings = d.material("Wings", {0.85f, 0.92f, 1.0f, 1});
    MeshBuilder b;
    b.ellipsoid(vec3(0, 0, 0.06f), vec3(0.035f, 0.035f, 0.07f), 6, 4, kWhite);
    b.frustum(vec3(0, 0, -0.01f), vec3(0, 0.01f, -0.27f), 0.02f, 0.01f, 5, shade(kWhite, 0.85f));
    d.add(body, std::move(b), shell);
    MeshBuilder e;
    for (float s : {-1.0f, 1.0f}) e.ellipsoid(vec3(s * 0.03f, 0.01f, 0.13f), vec3(0.028f), 5, 3, kWhite);
    d.add(body, std::move(e), eyes);
    int wing[4];
    const char* names[4] = {"WingFL", "WingFR", "WingBL", "WingBR"};
    for (int i = 0; i < 4; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        // The hinge is at the wing's root beside the body, so turning this node flaps the wing
        // instead of spinning it around its middle.
        wing[i] = d.node(names[i], body, vec3(side * 0.025f, 0.03f, i < 2 ? 0.05f : 0.0f));
        std::vector<vec3> pts = {{0, 0, 0.02f}, {0.26f, 0, 0.015f}, {0.28f, 0, -0.02f}, {0, 0, -0.03f}};
        for (vec3& p : pts) p.x *= side;
        // The outline is written for the +x side. Mirroring it reverses the winding, and reversing
        // the point order restores it.
        if (side < 0) std::reverse(pts.begin(), pts.end());
        MeshBuilder w;
        w.polygon(pts, kWhite, 0.004f);
        d.add(wing[i], std::move(w), wings);
    }
    addClip(d, "Fly", 0.12f, 4, [&](float t, Pose& p) {
        for (int i = 0; i < 4; ++i) {
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            // The sign of side mirrors the angle so that left and right wings rise and fall
            // together. The hind pair runs a phase of 0.25 apart from the front pair.
            p.turn(wing[i], about({0, 0, 1}, side * 30 * wave(t, i < 2 ? 0.0f : 0.25f)));
        }
    });
    // The wings keep beating while idle, slightly less far than in flight, because the insect is
    // still airborne. The body bobs with them.
    addClip(d, "Idle", 0.12f, 4, [&](float t, Pose& p) {
        for (int i = 0; i < 4; ++i) {
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            p.turn(wing[i], about({0, 0, 1}, side * 25 * wave(t, i < 2 ? 0.0f : 0.25f)));
        }
        p.move(body, vec3(0, 0.01f * wave(t), 0));
    });
    addClip(d, "Dead", 0.5f, 2, [&](float t, Pose& p) {
        for (int i = 0; i < 4; ++i) p.turn(wing[i], about({0, 0, 1}, ((i % 2 == 0) ? -1.0f : 1.0f) * 20 * t));
    });
    return file;
}

ModelFile beetle() {
    ModelFile file{"Beetle", {}};
    Document& d = file.document;
    const vec3 box{0.5f, 0.5f, 0.5f};
    const int root = d.node("Beetle", -1, vec3(0));
    d.nodes[0].scale = 1.0f / box;
    // Chosen so that the feet touch the box's floor: -0.1 here, -0.04 at the hip and -0.11 down
    // the leg add up to -0.25, half of the 0.5 box. Change one of these and the others must
    // follow.
    const int body = d.node("Body", root, vec3(0, -0.1f, 0));
    const int shell = d.material("Shell", {0.18f, 0.32f, 0.12f, 1});
    const int dark = d.material("Dark", {0.08f, 0.08f, 0.06f, 1});
    MeshBuilder s;
    s.ellipsoid(vec3(0, 0.02f, -0.02f), vec3(0.15f, 0.12f, 0.19f), 8, 5, kWhite, [](vec3 n) { return shade(kWhite, 0.8f + 0.3f * n.y); });
    d.add(body, std::move(s), shell);
    MeshBuilder h;
    h.ellipsoid(vec3(0, -0.01f, 0.18f), vec3(0.08f, 0.06f, 0.06f), 6, 3, kWhite);
    for (float side : {-1.0f, 1.0f})
        h.frustum(vec3(side * 0.04f, 0.02f, 0.22f), vec3(side * 0.08f, 0.06f, 0.3f), 0.008f, 0.003f, 3, kWhite);
    d.add(body, std::move(h), dark);
    int legs[6];
    for (int i = 0; i < 6; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        // The integer division groups the legs in pairs, so 0 and 1 are at z = 0.1, 2 and 3 at 0,
        // and 4 and 5 at -0.1.
        const float z = 0.1f - 0.1f * static_cast<float>(i / 2);
        legs[i] = d.node("Leg" + std::to_string(i), body, vec3(side * 0.1f, -0.04f, z));
        MeshBuilder l;
        l.frustum(vec3(0), vec3(side * 0.1f, 0.02f, 0), 0.012f, 0.01f, 4, kWhite);
        l.frustum(vec3(side * 0.1f, 0.02f, 0), vec3(side * 0.15f, -0.11f, 0.02f), 0.01f, 0.005f, 4, kWhite);
        d.add(legs[i], std::move(l), dark);
    }
    const auto gait = [&](float amount) {
        // amount is captured by copy because it is a parameter of the outer lambda and is gone
        // once that returns. legs can stay a reference, since it lives until beetle() ends.
        return [&, amount](float t, Pose& p) {
            for (int i = 0; i < 6; ++i) {
                // True when side and row agree: legs 0, 3 and 4, that is the front and rear legs
                // on +x and the middle one on -x. Legs 1, 2 and 5 get the other phase.
                const bool tripod = (i % 2 == 0) == ((i / 2) % 2 == 0);
                p.turn(legs[i], about({0, 1, 0}, amount * wave(t, tripod ? 0.0f : 0.5f)));
            }
        };
    };
    addClip(d, "Idle", 2.0f, 4, gait(3));
    addClip(d, "Walk", 0.5f, 8, gait(25));
    addClip(d, "Run", 0.3f, 8, gait(30));
    addClip(d, "Dead", 0.5f, 2, [&](float t, Pose& p) {
        // The angle is mirrored by side so that the legs on both sides move the same way relative
        // to the body.
        for (int i = 0; i < 6; ++i) p.turn(legs[i], about({0, 0, 1}, ((i % 2 == 0) ? 1.0f : -1.0f) * 40 * t));
    });
    return file;
}

}  // namespace

// Appends to out and leaves what is already there. Variants copy a base look by value and then
// change fields, so the order of the blocks affects only the order of the models.
void addCreatures(std::vector<ModelFile>& out) {
    out.push_back(beast(hare()));

    BeastLook rabbit = hare();
    rabbit.name = "Rabbit";
    rabbit.box = {0.45f, 0.45f, 0.6f};
    rabbit.body = {0.12f, 0.12f, 0.17f};
    rabbit.ear = 0.12f;
    rabbit.coat = {0.72f, 0.67f, 0.6f, 1};
    out.push_back(beast(rabbit));

    out.push_back(beast(deer()));
    BeastLook fawn = deer();
    fawn.name = "Fawn";
    fawn.box = {0.6f, 1.0f, 1.1f};
    fawn.body = {0.13f, 0.14f, 0.32f};
    fawn.leg = 0.5f;
    fawn.legRadius = 0.022f;
    fawn.head = {0.07f, 0.08f, 0.11f};
    fawn.neck = 0.25f;
    fawn.antlers = false;
    fawn.spots = true;
    fawn.coat = {0.78f, 0.52f, 0.3f, 1};
    out.push_back(beast(fawn));

    out.push_back(beast(wolf()));
    BeastLook alpha = wolf();
    alpha.name = "AlphaWolf";
    alpha.box = {0.9f, 1.3f, 1.9f};
    alpha.body = {0.23f, 0.26f, 0.58f};
    alpha.leg = 0.58f;
    alpha.legRadius = 0.045f;
    alpha.head = {0.15f, 0.15f, 0.19f};
    alpha.neck = 0.26f;
    alpha.snout = 0.18f;
    alpha.ear = 0.13f;
    alpha.tail = 0.5f;
    alpha.tailRadius = 0.08f;
    alpha.coat = {0.24f, 0.24f, 0.28f, 1};
    alpha.belly = {0.45f, 0.45f, 0.48f, 1};
    out.push_back(beast(alpha));

    BeastLook lynx = wolf();
    lynx.name = "Lynx";
    lynx.box = {0.6f, 0.9f, 1.2f};
    lynx.body = {0.15f, 0.17f, 0.34f};
    lynx.leg = 0.42f;
    lynx.head = {0.11f, 0.1f, 0.1f};
    lynx.neck = 0.14f;
    lynx.snout = 0.05f;
    lynx.ear = 0.09f;
    lynx.tufts = true;
    lynx.tail = 0.1f;
    lynx.tailRadius = 0.045f;
    lynx.tailLift = 10;
    lynx.coat = {0.8f, 0.62f, 0.38f, 1};
    lynx.belly = {0.92f, 0.86f, 0.74f, 1};
    // The spots take the lynx's belly colour, and the unset leg thickness stays at the wolf's
    // 0.035.
    lynx.spots = true;
    out.push_back(beast(lynx));

    // The traders: a fox and a badger, standing at their stalls.
    BeastLook fox = wolf();
    fox.name = "FoxTrader";
    fox.box = {0.8f, 1.0f, 1.2f};
    fox.body = {0.16f, 0.17f, 0.36f};
    fox.leg = 0.42f;
    fox.legRadius = 0.03f;
    fox.head = {0.11f, 0.1f, 0.12f};
    fox.snout = 0.14f;
    fox.ear = 0.12f;
    fox.earWidth = 0.05f;
    fox.tail = 0.4f;
    fox.tailRadius = 0.08f;
    fox.tailLift = -10;
    fox.coat = {0.88f, 0.45f, 0.14f, 1};
    fox.belly = {0.96f, 0.93f, 0.88f, 1};
    out.push_back(beast(fox));
    BeastLook badger = wolf();
    badger.name = "BadgerTrader";
    badger.box = {0.8f, 1.0f, 1.2f};
    badger.body = {0.26f, 0.2f, 0.42f};
    badger.leg = 0.3f;
    badger.legRadius = 0.05f;
    badger.head = {0.12f, 0.11f, 0.15f};
    badger.neck = 0.08f;
    badger.snout = 0.1f;
    badger.ear = 0.05f;
    badger.tail = 0.12f;
    badger.coat = {0.35f, 0.35f, 0.36f, 1};
    badger.belly = {0.95f, 0.95f, 0.95f, 1};
    out.push_back(beast(badger));

    BeastLook carcass = deer();
    carcass.name = "Carcass";
    // The box describes the animal as it lies, so y is the low height of 0.5 and x the reach from
    // back to feet. beast() swaps the two before building.
    carcass.box = {0.9f, 0.5f, 1.2f};
    carcass.body = {0.2f, 0.2f, 0.42f};
    carcass.leg = 0.28f;
    carcass.neck = 0.12f;
    carcass.antlers = false;
    carcass.coat = {0.5f, 0.34f, 0.22f, 1};
    out.push_back(beast(carcass, true));

    out.push_back(dragonfly());
    out.push_back(beetle());
}

}  // namespace talon::models
