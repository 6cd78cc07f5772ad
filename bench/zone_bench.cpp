// Zone hook dispatch: N static trigger zones, each with a sleeping dynamic body resting inside
// it, so every physics step raises N Stay events. The zone objects carry the collider, a
// behaviour that takes OnZoneStay and two that take no zone hook; the resting bodies carry one
// behaviour with no zone hook. Against the same field with no zone receivers at all: what the
// dispatch adds per event.
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <string>

namespace talon {
namespace {

constexpr float kFrame = 1 / 60.f;

struct StayCounter : Behaviour {
    int stays = 0;
    void OnZoneStay(Collider&) override { ++stays; }
};
struct Bystander : Behaviour {
    void OnFrame() override {}
};
struct Quiet : Behaviour {};

struct ZoneField {
    ZoneField(int count, bool receivers) {
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        engine.clock().fixedDeltaTime = kFrame;
        engine.addSystem(physics);
        for (int i = 0; i < count; ++i) {
            const Vec3 at(static_cast<float>(i % 50) * 5, 0, static_cast<float>(i / 50) * 5);
            SceneObject& zone = engine.createObject("zone" + std::to_string(i));
            zone.setPosition(at);
            auto& box = zone.addComponent<BoxCollider>();
            box.setSize(Vec3(3));
            box.setIsTrigger(true);
            zone.addComponent<Quiet>();
            if (receivers) counters.push_back(&zone.addComponent<StayCounter>());
            zone.addComponent<Bystander>();
            SceneObject& body = engine.createObject("body" + std::to_string(i));
            body.setPosition(at);
            body.addComponent<SphereCollider>().setRadius(0.5f);
            body.addComponent<Rigidbody>().setUseGravity(false);
            body.addComponent<Quiet>();
        }
        for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    }
    EmptySceneSource source;
    Engine engine;
    PhysicsSystem physics{Settings()};
    std::vector<StayCounter*> counters;
};

void BM_ZoneStayFrame(benchmark::State& state) {
    ZoneField field(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) field.engine.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    int stays = 0;
    for (auto* c : field.counters) stays += c->stays;
    state.counters["stays_per_frame"] = field.counters.empty() ? 0.0 : static_cast<double>(stays) / static_cast<double>(state.iterations() + 10);
}

// {zones, receivers present}
BENCHMARK(BM_ZoneStayFrame)->Args({500, 0})->Args({500, 1});

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
