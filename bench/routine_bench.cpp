// Resuming waiting routines against plain virtual calls: what a routine costs per frame.
#include "platform/core/EmptySceneSource.h"

#include <benchmark/benchmark.h>

namespace talon {
namespace {

struct Ticker : Behaviour {
    int ticks = 0;
    Routine loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

struct Tickable {
    virtual ~Tickable() = default;
    virtual void tick() = 0;
};

struct Counter : Tickable {
    int ticks = 0;
    void tick() override { ++ticks; }
};

constexpr int kCount = 10000;

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    EmptySceneSource source({"Bench"});
    Engine engine;
    engine.setSceneSource(&source);
    engine.loadSceneNow("Bench");
    auto& ticker = engine.createObject("Tickers").addComponent<Ticker>();
    for (int i = 0; i < kCount; ++i) ticker.StartRoutine(ticker.loop());
    engine.frame(1 / 60.f);
    for (auto _ : state) engine.routines().run(), engine.clock().frameCount++;
    benchmark::DoNotOptimize(ticker.ticks);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ResumeWaitingRoutines);

void BM_VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Tickable>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<Counter>());
    for (auto _ : state)
        for (auto& item : items) item->tick();
    benchmark::DoNotOptimize(items.front().get());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VirtualCalls);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
