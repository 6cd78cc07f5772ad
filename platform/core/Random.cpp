/*
 * Draws all values from one shared generator that starts at seed 1, so an extra draw anywhere
 * shifts every later value until the next seed.
 */
#include "platform/core/Random.h"

#include <random>

namespace talon::Random {
namespace {

std::mt19937& generator() {
    static std::mt19937 g(1);
    return g;
}

// Both ends reachable: draw 24 bits and divide by their maximum.
float unit() { return static_cast<float>(generator()() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace

void seed(std::uint32_t s) { generator().seed(s); }

int range(int min, int max) {
    // An empty range returns without advancing the generator.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator());
}

float range(float min, float max) { return min + (max - min) * unit(); }

float value() { return unit(); }

Vec3 insideUnitSphere() {
    // Points in the cube outside the sphere are redrawn, which keeps the density even but uses a
    // varying number of draws.
    for (;;) {
        Vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 insideUnitCircle() {
    for (;;) {
        Vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace talon::Random
