// Ground probes as the bird and the creatures make them: a short ray straight down onto a
// kilometre ground box, among a crowd of creature boxes. The closest hit, every hit (what the
// creatures' probe used to gather and sort), and the closest hit that a filter accepts, with
// the creature's own box refused first.
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace talon {
namespace {

struct Field {
    Field() {
        BodyDef ground;
        ground.shape.halfExtents = {500, 0.5f, 500};
        ground.position = {0, -0.5f, 0};
        world.create(ground);
        for (int i = 0; i < 200; ++i) {
            BodyDef creature;
            creature.shape.halfExtents = glm::vec3(0.5f);
            creature.motion = Motion::Kinematic;
            creature.position = {static_cast<float>(i % 20) * 4.0f, 0.5f, static_cast<float>(i / 20) * 4.0f};
            creatures.push_back(world.create(creature));
        }
    }
    // Just above a creature's top, reaching 1 m below the ground's surface.
    glm::vec3 origin(int i) const {
        return {static_cast<float>(i % 20) * 4.0f + 0.25f, 1.2f, static_cast<float>(i / 20 % 10) * 4.0f + 0.25f};
    }
    PhysicsWorld world;
    std::vector<BodyId> creatures;
};

void BM_RayClosest(benchmark::State& state) {
    Field field;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(field.world.raycast(field.origin(i++), {0, -1, 0}, 2.2f));
}

void BM_RayAllSorted(benchmark::State& state) {
    Field field;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(field.world.raycastAll(field.origin(i++), {0, -1, 0}, 2.2f));
}

void BM_RayClosestFiltered(benchmark::State& state) {
    Field field;
    int i = 0;
    for (auto _ : state) {
        const BodyId self = field.creatures[static_cast<std::size_t>(i % 200)];
        benchmark::DoNotOptimize(
            field.world.raycastClosest(field.origin(i++), {0, -1, 0}, 2.2f, [&](BodyId body) { return !(body == self); }));
    }
}

BENCHMARK(BM_RayClosest);
BENCHMARK(BM_RayAllSorted);
BENCHMARK(BM_RayClosestFiltered);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
