// Frames of a field of creatures driven by the NPC AI package, each wandering over the ground
// with a downward ray per move, kinematic bodies and all, against the same field standing still:
// what a moving creature costs a frame beyond its body. (Chasing costs the same per creature,
// but a crowd around one target makes every ray meet the whole crowd.)
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <string>
#include <time.h>
#include <vector>

namespace talon {
namespace {

constexpr float kFrame = 1 / 60.f;

/// `count` creatures on a grid over flat ground, one in ten flying with an agent, none with a
/// target; `moving` false leaves every creature standing (long idles).
struct CreatureField {
    CreatureField(int count, bool moving) {
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        engine.clock().fixedDeltaTime = kFrame;
        engine.addSystem(physics);
        SceneObject& ground = engine.createObject("Ground");
        ground.setPosition(Vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>().setSize(Vec3(1000, 1, 1000));
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            SceneObject& o = engine.createObject("c" + std::to_string(i));
            o.setTag("Respawn");
            o.setPosition(Vec3(static_cast<float>(i % side - side / 2) * 4, 0, static_cast<float>(i / side - side / 2) * 4));
            o.addComponent<BoxCollider>();
            o.addComponent<Rigidbody>().setIsKinematic(true);
            if (i % 10 == 0) o.addComponent<NavAgent>().baseOffset = 3;
            auto& ai = o.addComponent<NpcAi>();
            ai.detectionRadius = 0;
            ai.idleSecondsMin = moving ? 0.2f : 1e6f;
            ai.idleSecondsMax = moving ? 1.0f : 1e6f;
        }
        for (int i = 0; i < 120; ++i) engine.frame(kFrame);
    }
    EmptySceneSource source;
    Engine engine;
    PhysicsSystem physics{Settings()};
};

void BM_CreaturesMoving(benchmark::State& state) {
    CreatureField field(static_cast<int>(state.range(0)), true);
    for (auto _ : state) field.engine.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Seconds of frame per creature: flat when a creature's cost does not grow with the field.
    state.counters["per_creature"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CreaturesStanding(benchmark::State& state) {
    CreatureField field(static_cast<int>(state.range(0)), false);
    for (auto _ : state) field.engine.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

double threadMicros() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Frame times of a field kept moving, one by one: mean and 99th percentile, in microseconds,
// of the thread's CPU time (what the frame costs, whatever else the machine runs) and of the
// wall clock.
void BM_CreatureFrameSpread(benchmark::State& state) {
    CreatureField field(static_cast<int>(state.range(0)), true);
    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : state) {
        const double cpuStart = threadMicros();
        const auto start = std::chrono::steady_clock::now();
        field.engine.frame(kFrame);
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(threadMicros() - cpuStart);
    }
    const auto report = [&](std::vector<double>& micros, const std::string& prefix) {
        std::sort(micros.begin(), micros.end());
        double sum = 0;
        for (double m : micros) sum += m;
        state.counters[prefix + "mean_us"] = sum / static_cast<double>(micros.size());
        state.counters[prefix + "p99_us"] = micros[static_cast<std::size_t>(0.99 * static_cast<double>(micros.size() - 1))];
    };
    report(cpu, "cpu_");
    report(wall, "wall_");
}

BENCHMARK(BM_CreaturesMoving)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(1000);
BENCHMARK(BM_CreatureFrameSpread)->Arg(1)->Arg(100)->Iterations(20000);
BENCHMARK(BM_CreaturesStanding)->Arg(50)->Arg(200);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
