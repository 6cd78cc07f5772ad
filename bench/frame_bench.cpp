// One engine frame with physics against the world's step alone (and against the step plus the
// movers' setPose calls), on the same bodies: what the engine adds around the solver (OnFrame
// hooks, the pose sync, write-back, zone dispatch).
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <utility>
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
    explicit BenchScene(int count) {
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
                continue;
            }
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
};

double microsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameAgainstStep(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)));
    const int hooksBefore = scene.zoneHooks();
    double frameMicros = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.engine.frame(kFrame);
        frameMicros += microsSince(start);
    }
    const auto frames = static_cast<double>(state.iterations());
    const int hooks = scene.zoneHooks() - hooksBefore;

    // The same bodies moved along the same paths straight in the world: the moves (setPose also
    // refreshes the body's bounds in the broadphase) and the step alone, timed apart.
    PhysicsWorld& world = scene.physics.world();
    std::vector<std::pair<BodyId, const Wander*>> paths;
    for (Collider* mover : scene.movers) paths.emplace_back(mover->body(), mover->object().getComponent<Wander>());
    double moveMicros = 0;
    double stepMicros = 0;
    float time = static_cast<float>(scene.engine.clock().time);
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        time += kFrame;
        auto start = std::chrono::steady_clock::now();
        for (const auto& [body, wander] : paths) world.setPose(body, wander->at(time), identityRotation());
        moveMicros += microsSince(start);
        start = std::chrono::steady_clock::now();
        world.step(kFrame);
        stepMicros += microsSince(start);
    }

    state.counters["frame_us"] = frameMicros / frames;
    state.counters["step_us"] = stepMicros / frames;
    state.counters["frame_per_step"] = frameMicros / stepMicros;
    state.counters["world_us"] = (moveMicros + stepMicros) / frames;
    state.counters["frame_per_world"] = frameMicros / (moveMicros + stepMicros);
    state.counters["zone_hooks_per_frame"] = hooks / frames;
}
BENCHMARK(BM_FrameAgainstStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
