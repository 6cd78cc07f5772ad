// One engine frame with physics against a bare Bullet world holding the same bodies, moved along
// the same paths: what the engine adds around Bullet (OnFrame hooks, the pose sync, the wrapper's
// bookkeeping, zone dispatch).
#include "bench/BareBulletWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace talon {
namespace {

constexpr float kFrame = 1 / 60.f;
constexpr float kSpacing = 3.0f;  // metres between grid cells

struct OneScene : SceneSource {
    std::vector<std::string> names{"Bench"};
    const std::vector<std::string>& buildList() const override { return names; }
    std::unique_ptr<Scene> buildScene(const std::string&) override { return std::make_unique<Scene>("Bench", 0); }
};

/// Circles around its home, 1.5 m out, so that movers drift in and out of the zones beside them.
struct Wander : Behaviour {
    Vec3 home{0.0f};
    float phase = 0;
    Vec3 at(float time) const { return home + 1.5f * Vec3(std::cos(time + phase), 0, std::sin(time + phase)); }
    void OnFrame() override { object().setPosition(at(Time::time())); }
};

struct ZoneCounter : Behaviour {
    int hooks = 0;
    void OnZoneEnter(Collider&) override { ++hooks; }
    void OnZoneStay(Collider&) override { ++hooks; }
    void OnZoneExit(Collider&) override { ++hooks; }
};

/// N objects on a grid, by i % 20: 4 kinematic movers (sphere, kinematic Rigidbody, Wander),
/// 1 trigger zone (2.5 m box, ZoneCounter), 2 static boxes, 13 that only wander.
struct BenchScene {
    /// `wanderers`: whether the 13 in 20 objects without a body are made at all.
    BenchScene(int count, bool wanderers) {
        engine.setSceneSource(&source);
        engine.loadSceneNow("Bench");
        engine.clock().fixedDeltaTime = kFrame;  // exactly one physics step per frame
        engine.addSystem(physics);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            SceneObject& o = engine.createObject("o" + std::to_string(i));
            const Vec3 cell(static_cast<float>(i % side) * kSpacing, 0, static_cast<float>(i / side) * kSpacing);
            o.setPosition(cell);
            const int kind = i % 20;
            if (kind == 4) {
                auto& zone = o.addComponent<BoxCollider>();
                zone.setSize(Vec3(2.5f));
                zone.setIsTrigger(true);
                zones.push_back(&o.addComponent<ZoneCounter>());
                continue;
            }
            if (kind == 5 || kind == 6) {
                o.addComponent<BoxCollider>();
                boxes.push_back(cell);
                continue;
            }
            if (kind >= 7 && !wanderers) continue;
            auto& wander = o.addComponent<Wander>();
            wander.home = cell;
            wander.phase = static_cast<float>(i) * 0.37f;
            if (kind < 4) {
                o.addComponent<Rigidbody>().setIsKinematic(true);
                movers.push_back(&o.addComponent<SphereCollider>());
            }
        }
        for (int i = 0; i < 10; ++i) engine.frame(kFrame);  // begins, first pairs
    }

    int zoneHooks() const {
        int sum = 0;
        for (auto* z : zones) sum += z->hooks;
        return sum;
    }

    OneScene source;
    Engine engine;
    PhysicsSystem physics{Settings()};
    std::vector<Collider*> movers;
    std::vector<ZoneCounter*> zones;
    std::vector<Vec3> boxes;
};

double microsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// The same bodies as the scene's colliders, in a Bullet world driven directly.
void fillBareWorld(const BenchScene& scene, BareBulletWorld& bare) {
    for (const Collider* mover : scene.movers) {
        const auto* wander = mover->object().getComponent<Wander>();
        bare.addMover(btVector3(wander->home.x, wander->home.y, wander->home.z), wander->phase, 0.5f);
    }
    for (const Vec3 at : scene.boxes) bare.addBox(btVector3(at.x, at.y, at.z), btVector3(1, 1, 1), false);
    for (const ZoneCounter* zone : scene.zones) {
        const Vec3 at = zone->object().position();
        bare.addBox(btVector3(at.x, at.y, at.z), btVector3(2.5f, 2.5f, 2.5f), true);
    }
}

// The engine's frame and the bare world's frame at the same game time, one after the other in
// every iteration, so that the machine's load falls on both alike.
void BM_FrameAgainstBareBullet(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    BareBulletWorld bare;
    fillBareWorld(scene, bare);
    for (int i = 0; i < 10; ++i) bare.frame(static_cast<float>(i) * kFrame, kFrame);
    const int hooksBefore = scene.zoneHooks();
    double frameMicros = 0;
    double bareMicros = 0;
    std::int64_t bareOverlaps = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.engine.frame(kFrame);
        frameMicros += microsSince(start);
        const auto time = static_cast<float>(scene.engine.clock().time);
        start = std::chrono::steady_clock::now();
        bareOverlaps += bare.frame(time, kFrame);
        bareMicros += microsSince(start);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameMicros / frames;
    state.counters["bare_us"] = bareMicros / frames;
    state.counters["frame_per_bare"] = frameMicros / bareMicros;
    state.counters["zone_hooks_per_frame"] = (scene.zoneHooks() - hooksBefore) / frames;
    state.counters["bare_overlaps_per_frame"] = static_cast<double>(bareOverlaps) / frames;
}
// Second argument 0: the same scene without the objects that only wander, so that both sides
// move the same number of things.
BENCHMARK(BM_FrameAgainstBareBullet)
    ->ArgNames({"objects", "wanderers"})
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
