/*
 * Draws the sprites by stacking flat or gradient shapes on a Painter, one function a picture, and
 * gathers them by name in drawAll. Shapes are signed distances, negative inside, so std::max of
 * two keeps their overlap and std::min joins them. Later shapes cover earlier ones, so the order
 * of calls is the layering: frame, face, then details. The functions share just the colours and
 * the eagle outline, so a picture can be changed without touching the others unless one of those
 * is edited.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/Painter.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace talon::pictures {
namespace {

using glm::vec2;

constexpr Rgba kInk{0.06f, 0.08f, 0.12f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kGold{0.98f, 0.78f, 0.22f, 1};
constexpr Rgba kGoldDark{0.72f, 0.48f, 0.08f, 1};

// A soaring eagle seen from below, in a box of -1..1 (y down); `scale` pixels per unit.
std::vector<vec2> eagle(vec2 centre, float scale) {
    // The right half of the outline, from the beak end at the top down to the tail. The first and
    // last points must stay on x = 0, because the mirrored half is joined there.
    const std::vector<vec2> right = {{0.0f, -0.58f}, {0.09f, -0.44f}, {0.12f, -0.32f}, {0.35f, -0.3f},  {0.62f, -0.3f}, {0.97f, -0.4f},
                                     {1.0f, -0.26f}, {0.9f, -0.2f},   {0.96f, -0.12f}, {0.83f, -0.08f}, {0.86f, 0.0f},  {0.6f, 0.02f},
                                     {0.32f, 0.08f}, {0.13f, 0.14f},  {0.17f, 0.46f},  {0.0f, 0.52f}};
    std::vector<vec2> points;
    points.reserve(right.size() * 2);
    for (const vec2& p : right) points.push_back(centre + p * scale);
    // Walks back up the left side with x negated. Both ends are skipped since they lie on the axis
    // and are already in the list: 16 points give 16 + 14 = 30, in one continuous loop around the
    // bird.
    for (auto it = right.rbegin() + 1; it != right.rend() - 1; ++it) points.push_back(centre + vec2(-it->x, it->y) * scale);
    return points;
}

// A rounded plate with a soft vertical gradient, a thin light rim and a dark border.
Image plate(int w, int h, float radius, Rgba top, Rgba bottom, Rgba border) {
    Painter p(w, h);
    const vec2 c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const vec2 half = c;
    p.shape([&](vec2 q) { return sdf::roundedBox(q, c, half, radius); }, border);
    // The border's width: 5 % of the height but at least 2 px, so 4.8 px on a 96 px button. The
    // face's corner radius shrinks by the same amount, which keeps the border even around the
    // corners; `radius` must therefore exceed the inset.
    const float inset = std::max(2.0f, static_cast<float>(h) * 0.05f);
    p.shape([&](vec2 q) { return sdf::roundedBox(q, c, half - vec2(inset), radius - inset); },
            [&](vec2 q) { return mix(top, bottom, q.y / static_cast<float>(h)); });
    // The rim is a horizontal band cut to the straight part of the top edge by std::max. For the
    // 256 x 96 button with radius 26 it covers y 6.24 to 11.04 and x 26 to 230, clear of the
    // rounded corners.
    p.shape([&](vec2 q) { return std::max(std::abs(q.y - inset * 1.8f) - inset * 0.5f, std::abs(q.x - c.x) - (half.x - radius)); },
            Rgba{1, 1, 1, 0.28f});
    return p.image();
}

Image button() { return plate(256, 96, 26, {0.26f, 0.55f, 0.85f, 1}, {0.12f, 0.33f, 0.62f, 1}, {0.05f, 0.14f, 0.3f, 1}); }

Image panel() {
    Painter p(512, 256);
    const vec2 c{256, 128};
    p.shape([&](vec2 q) { return sdf::roundedBox(q, c, {256, 128}, 22); }, Rgba{0.55f, 0.45f, 0.25f, 1});
    // The face stops 6 px short of the canvas on each side, leaving that much of the first box
    // showing as a frame.
    p.shape(
        [&](vec2 q) {
            return sdf::roundedBox(q, c, {250, 122}, 17);
        },
        [](vec2 q) {
            return mix({0.11f, 0.14f, 0.2f, 1}, {0.07f, 0.09f, 0.13f, 1}, q.y / 256);
        });
    // A feather-like corner flourish on each side, faint.
    for (float side : {-1.0f, 1.0f})
        p.shape([&](vec2 q) { return sdf::segment(q, c + vec2(side * 200, -100), c + vec2(side * 236, -112), 5); },
                Rgba{0.55f, 0.45f, 0.25f, 0.7f});
    return p.image();
}

// The fill is nearly white so that each bar's own colour tints it: hunger, thirst and health
// read apart at a glance.
Image bar(bool fill) {
    Painter p(256, 32);
    const vec2 c{128, 16};
    if (fill) {
        p.shape(
            [&](vec2 q) {
                return sdf::roundedBox(q, c, {128, 16}, 10);
            },
            [](vec2 q) {
                // Equal channels shade the bar from top to bottom without giving it a hue that
                // would shift the tint.
                return mix({1, 1, 1, 1}, {0.68f, 0.68f, 0.68f, 1}, q.y / 32);
            });
        // A gloss line over y 5 to 11; its radius equals its half height, so the ends are round.
        p.shape([&](vec2 q) { return sdf::roundedBox(q, {128, 8}, {120, 3}, 3); }, Rgba{1, 1, 1, 0.3f});
    } else {
        p.shape([&](vec2 q) { return sdf::roundedBox(q, c, {128, 16}, 10); }, Rgba{0.02f, 0.03f, 0.05f, 0.85f});
        // Smaller by 3 px a side, so a darker edge of the box beneath remains around the trough.
        p.shape([&](vec2 q) { return sdf::roundedBox(q, c, {125, 13}, 8); }, Rgba{0.16f, 0.18f, 0.22f, 0.9f});
    }
    return p.image();
}

// The status bars' icons, 64 px, each on a dark disc so it reads on the pale sky.
Painter iconDisc() {
    // Returned as a Painter, not an Image, so that each icon goes on drawing over the disc. Radius
    // 31 on a 64 px canvas leaves a pixel for the smoothed edge.
    Painter p(64, 64);
    p.shape([](vec2 q) { return sdf::circle(q, {32, 32}, 31); }, Rgba{0.05f, 0.06f, 0.09f, 0.8f});
    return p;
}

Image hungerIcon() {
    Painter p = iconDisc();
    const Rgba meat{0.93f, 0.55f, 0.22f, 1}, bone{0.97f, 0.94f, 0.86f, 1};
    // The bone comes before the meat, whose circle then hides its upper end. The two knobs sit on
    // either side of the lower end at (20, 46).
    p.shape([](vec2 q) { return sdf::segment(q, {38, 26}, {20, 46}, 7); }, bone);
    p.shape([](vec2 q) { return sdf::circle(q, {18, 44}, 5); }, bone);
    p.shape([](vec2 q) { return sdf::circle(q, {22, 48}, 5); }, bone);
    p.shape([](vec2 q) { return sdf::circle(q, {38, 25}, 14); }, meat);
    p.shape([](vec2 q) { return sdf::circle(q, {34, 21}, 4); }, Rgba{1, 1, 1, 0.35f});
    return p.image();
}

Image thirstIcon() {
    Painter p = iconDisc();
    const Rgba water{0.35f, 0.72f, 1, 1};
    p.shape([](vec2 q) { return sdf::circle(q, {32, 38}, 13); }, water);
    // The drop's point. Its base corners lie on the circle: at y = 32, 6 px above the centre, the
    // half width is sqrt(169 - 36), about 11.5, which is the 20.5 to 43.5 used here. Move or
    // resize the circle and these must follow, or a step shows in the outline.
    p.polygon({{32, 10}, {43.5f, 32}, {20.5f, 32}}, water);
    p.shape([](vec2 q) { return sdf::segment(q, {26, 36}, {27, 42}, 3); }, Rgba{1, 1, 1, 0.5f});
    return p.image();
}

Image healthIcon() {
    Painter p = iconDisc();
    const Rgba red{0.92f, 0.25f, 0.28f, 1};
    p.shape([](vec2 q) { return sdf::circle(q, {24, 26}, 10); }, red);
    p.shape([](vec2 q) { return sdf::circle(q, {40, 26}, 10); }, red);
    // Closes the heart below the two lobes. At y = 30 their outer edges are at about x 14.8 and
    // 49.2, so the 15 to 49 base meets them, and it covers the lobes' lower crossing at (32, 32).
    p.polygon({{15, 30}, {49, 30}, {32, 50}}, red);
    p.shape([](vec2 q) { return sdf::circle(q, {21, 23}, 3); }, Rgba{1, 1, 1, 0.4f});
    return p.image();
}

Image coin() {
    Painter p(128, 128);
    const vec2 c{64, 64};
    p.shape([&](vec2 q) { return sdf::circle(q, c, 62); }, kGoldDark);
    p.shape([&](vec2 q) { return sdf::circle(q, c, 56); },
            [&](vec2 q) {
                // Shades outwards from a point 15 px up and left of the centre, as if lit from
                // there. The divisor is close to the longest distance on the face: 56 + 21.2 =
                // 77.2, so t ends near 1.1 at the lower right.
                return mix({1, 0.9f, 0.45f, 1}, kGold, glm::length(q - c - vec2(-15, -15)) / 70);
            });
    p.shape([&](vec2 q) { return sdf::ring(q, c, 44, 4); }, kGoldDark);
    // A talon mark: three curved claws.
    for (int i = -1; i <= 1; ++i)
        p.shape(
            [&](vec2 q) { return sdf::segment(q, c + vec2(static_cast<float>(i) * 14, -22), c + vec2(static_cast<float>(i) * 8, 22), 9); },
            kGoldDark);
    return p.image();
}

Image hand() {
    Painter p(128, 128);
    const Rgba skin{0.98f, 0.82f, 0.66f, 1}, outline{0.35f, 0.22f, 0.15f, 1};
    // Two passes, the outline colour first and 4 px larger, then the skin. Finger and palm are
    // both drawn within a pass so that the skin merges them; finishing one shape before the other
    // would leave an outline across the joint.
    for (const auto& [colour, grow] : {std::pair{outline, 4.0f}, std::pair{skin, 0.0f}}) {
        // `width` spans the whole stroke, hence grow * 2 here, while the palm's half sizes take
        // `grow` once; both gain 4 px a side.
        p.shape([&, grow = grow](vec2 q) { return sdf::segment(q, {52, 18}, {52, 70}, 22 + grow * 2); }, colour);
        p.shape([&, grow = grow](vec2 q) { return sdf::roundedBox(q, {66, 88}, {30 + grow, 28 + grow}, 14); }, colour);
    }
    p.shape([&](vec2 q) { return sdf::segment(q, {46, 20}, {58, 20}, 3); }, Rgba{1, 1, 1, 0.6f});
    return p.image();
}

// A round badge with the eagle in a skin's colours.
Image bird(Rgba body, Rgba head, Rgba backdrop, int size) {
    Painter p(size, size);
    // Measures below are fractions of the size, so the badge keeps its proportions at other sizes.
    const float s = static_cast<float>(size);
    const vec2 c{s / 2, s / 2};
    p.shape([&](vec2 q) { return sdf::circle(q, c, s * 0.48f); },
            [&](vec2 q) { return mix(backdrop, mix(backdrop, kInk, 0.5f), q.y / s); });
    // Centred just inside the disc's edge, so the ring covers that edge.
    p.shape([&](vec2 q) { return sdf::ring(q, c, s * 0.47f, s * 0.025f); }, kGold);
    p.polygon(eagle(c + vec2(0, s * 0.04f), s * 0.4f), body);
    // Sits on the outline's top point, which falls at 0.04 - 0.58 * 0.4 = -0.192 of the size from
    // the centre. Changing the eagle's offset or scale means moving the head and beak too.
    p.shape([&](vec2 q) { return sdf::circle(q, c + vec2(0, -s * 0.19f), s * 0.065f); }, head);
    p.polygon({c + vec2(-s * 0.025f, -s * 0.27f), c + vec2(s * 0.025f, -s * 0.27f), c + vec2(0, -s * 0.32f)}, kGold);
    return p.image();
}

Image speaker(bool on) {
    Painter p(128, 128);
    const vec2 c{64, 64};
    p.shape([&](vec2 q) { return sdf::circle(q, c, 62); }, Rgba{0.12f, 0.33f, 0.62f, 1});
    p.shape([&](vec2 q) { return sdf::ring(q, c, 59, 4); }, Rgba{0.05f, 0.14f, 0.3f, 1});
    p.polygon({{30, 52}, {46, 52}, {66, 34}, {66, 94}, {46, 76}, {30, 76}}, kWhite);
    if (on) {
        // Taking the maximum with 70 - q.x drops whatever lies left of x = 70, which turns the
        // full rings into arcs in front of the cone.
        for (float r : {16.0f, 30.0f}) p.shape([&, r](vec2 q) { return std::max(sdf::ring(q, {66, 64}, r, 6), 70 - q.x); }, kWhite);
    } else {
        p.shape(
            [&](vec2 q) {
                return std::min(sdf::segment(q, {76, 50}, {100, 78}, 8), sdf::segment(q, {100, 50}, {76, 78}, 8));
            },
            Rgba{1, 0.35f, 0.3f, 1});
    }
    return p.image();
}

Image tray(bool out) {
    Painter p(96, 96);
    const vec2 c{48, 48};
    p.shape([&](vec2 q) { return sdf::circle(q, c, 46); }, Rgba{0.12f, 0.33f, 0.62f, 1});
    p.shape([&](vec2 q) { return sdf::ring(q, c, 43, 4); }, Rgba{0.05f, 0.14f, 0.3f, 1});
    // Mirrors the chevron: with 1 its tip is at x = 58 and points right, with -1 it is at x = 38
    // and points left.
    const float d = out ? 1.0f : -1.0f;
    p.shape(
        [&](vec2 q) {
            return std::min(sdf::segment(q, c + vec2(-10 * d, -18), c + vec2(10 * d, 0), 9),
                            sdf::segment(q, c + vec2(10 * d, 0), c + vec2(-10 * d, 18), 9));
        },
        kWhite);
    return p.image();
}

Image logo() {
    Painter p(512, 256);
    const vec2 c{256, 128};
    p.shape([&](vec2 q) { return sdf::circle(q, c, 120); },
            [&](vec2 q) {
                return mix({0.98f, 0.72f, 0.35f, 1}, {0.85f, 0.35f, 0.2f, 1}, q.y / 256);
            });
    p.shape([&](vec2 q) { return sdf::ring(q, c, 118, 6); }, kGoldDark);
    p.polygon(eagle(c + vec2(0, 8), 105), kInk);
    return p.image();
}

// The launcher's icon: the eagle soaring over hills at dusk, on a rounded square that reads at
// the 48-pixel size of a menu as well as at full size.
Image gameIcon() {
    Painter p(256, 256);
    const vec2 c{128, 128};
    p.shape([&](vec2 q) { return sdf::roundedBox(q, c, {126, 126}, 44); }, kGoldDark);
    p.shape(
        [&](vec2 q) {
            return sdf::roundedBox(q, c, {118, 118}, 38);
        },
        [](vec2 q) {
            return mix({0.3f, 0.52f, 0.86f, 1}, {0.99f, 0.74f, 0.42f, 1}, q.y / 256);
        });
    p.shape(
        [&](vec2 q) {
            // Cut to the same box as the face, so the sun cannot spill onto the gold frame if it
            // is moved.
            return std::max(sdf::circle(q, {176, 168}, 40), sdf::roundedBox(q, c, {118, 118}, 38));
        },
        Rgba{1, 0.93f, 0.72f, 0.95f});
    p.shape(
        [&](vec2 q) {
            // Negative below a wavy ridge around y = 190, and cut to the face like the sun. Drawn
            // after it, the hill hides the sun's lowest part: at x = 176 the ridge is near y 198,
            // while the sun reaches 208.
            return std::max(190 - 10 * std::sin(q.x * 0.03f) - q.y, sdf::roundedBox(q, c, {118, 118}, 38));
        },
        Rgba{0.2f, 0.38f, 0.24f, 1});
    p.polygon(eagle({122, 104}, 96), kInk);
    return p.image();
}

Image background() {
    Painter p(512, 288);
    // A constant negative distance counts as inside everywhere, so the sky fills the canvas. Its
    // gradient runs over 200 px, not the full 288, to reach the warm colour at the base height of
    // the farthest hills.
    p.shape([](vec2) { return -1.0f; }, [](vec2 q) { return mix({0.32f, 0.55f, 0.85f, 1}, {0.98f, 0.82f, 0.6f, 1}, q.y / 200); });
    p.shape([](vec2 q) { return sdf::circle(q, {380, 150}, 34); }, Rgba{1, 0.95f, 0.8f, 0.9f});
    // Gives the ridge's y at `x`. The two waves together move it at most 1.5 * amp from `base`, so
    // the nearest row (266, 8) stays within 254 to 278 and the bottom of the canvas is always
    // covered.
    const auto hills = [](float x, float base, float amp, float freq, float phase) {
        return base - amp * std::sin(x * freq + phase) - amp * 0.5f * std::sin(x * freq * 2.3f + phase);
    };
    // Subtracting q.y makes the ground below the ridge the inside. The rows go from far to near,
    // each covering the foot of the one before.
    p.shape([&](vec2 q) { return hills(q.x, 200, 16, 0.013f, 1.0f) - q.y; }, Rgba{0.36f, 0.52f, 0.42f, 1});
    p.shape([&](vec2 q) { return hills(q.x, 236, 14, 0.02f, 3.0f) - q.y; }, Rgba{0.22f, 0.4f, 0.25f, 1});
    p.shape([&](vec2 q) { return hills(q.x, 266, 8, 0.03f, 0.2f) - q.y; }, Rgba{0.14f, 0.28f, 0.16f, 1});
    p.polygon(eagle({150, 90}, 46), Rgba{0.1f, 0.1f, 0.14f, 0.9f});
    return p.image();
}

// The ring radii fix a scale: 36 px for 40 m is 0.9 px a metre, so they hold only while the icons
// placed on top use the same scale.
Image minimap() {
    Painter p(256, 256);
    const vec2 c{128, 128};
    p.shape([&](vec2 q) { return sdf::roundedBox(q, c, {128, 128}, 18); }, Rgba{0.55f, 0.45f, 0.25f, 1});
    p.shape(
        [&](vec2 q) {
            return sdf::roundedBox(q, c, {121, 121}, 13);
        },
        [](vec2 q) {
            return mix({0.36f, 0.56f, 0.3f, 0.92f}, {0.3f, 0.5f, 0.26f, 0.92f}, q.y / 256);
        });
    // The map turns with the bird at its centre: rings 40 m apart and a north mark, under the
    // icons the minimap places.
    for (float r : {36.0f, 72.0f, 108.0f}) p.shape([&, r](vec2 q) { return sdf::ring(q, c, r, 2); }, Rgba{1, 1, 1, 0.18f});
    p.shape(
        [&](vec2 q) {
            // Both lines form one shape, so the faint white is laid once where they cross; as two
            // shapes it would show a brighter spot at the centre.
            return std::min(sdf::segment(q, c - vec2(118, 0), c + vec2(118, 0), 1.5f),
                            sdf::segment(q, c - vec2(0, 118), c + vec2(0, 118), 1.5f));
        },
        Rgba{1, 1, 1, 0.12f});
    p.polygon({c + vec2(0, -121), c + vec2(-9, -104), c + vec2(9, -104)}, Rgba{0.95f, 0.3f, 0.25f, 1});
    return p.image();
}

}  // namespace

std::vector<Picture> drawAll() {
    const Rgba brown{0.36f, 0.25f, 0.15f, 1}, golden{0.85f, 0.62f, 0.2f, 1}, storm{0.32f, 0.38f, 0.52f, 1};
    const Rgba sky{0.35f, 0.6f, 0.88f, 1}, dusk{0.85f, 0.55f, 0.3f, 1}, night{0.25f, 0.3f, 0.5f, 1};
    // The names are the sprites' keys. Each player portrait takes the same arguments as one of the
    // skins, so a colour changed in one entry has to be changed in its twin to keep the two alike.
    return {
        {"background", background()},
        {"bar_back", bar(false)},
        {"bar_fill", bar(true)},
        {"button", button()},
        {"coin", coin()},
        {"game_icon", gameIcon()},
        {"hand", hand()},
        {"icon_health", healthIcon()},
        {"icon_hunger", hungerIcon()},
        {"icon_thirst", thirstIcon()},
        {"logo", logo()},
        {"minimap", minimap()},
        {"panel", panel()},
        {"player0", bird(brown, kWhite, sky, 256)},
        {"player1", bird(golden, {0.95f, 0.85f, 0.6f, 1}, dusk, 256)},
        {"player2", bird(storm, {0.8f, 0.85f, 0.95f, 1}, night, 256)},
        {"skin_bald_eagle", bird(brown, kWhite, sky, 256)},
        {"skin_golden_eagle", bird(golden, {0.95f, 0.85f, 0.6f, 1}, dusk, 256)},
        {"skin_storm_eagle", bird(storm, {0.8f, 0.85f, 0.95f, 1}, night, 256)},
        {"sound_off", speaker(false)},
        {"sound_on", speaker(true)},
        {"tray_in", tray(false)},
        {"tray_out", tray(true)},
    };
}

}  // namespace talon::pictures
