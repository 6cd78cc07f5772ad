// Resuming waiting routines against plain virtual calls: what a routine costs per frame; what
// routines cost while they wait on timers or on children they await.
#include "platform/core/EmptySceneSource.h"

#include <benchmark/benchmark.h>

namespace talon {
namespace {

// The three routine benchmarks share one pattern: build an engine on an empty scene, start the
// routines on one component, and run one whole engine frame before timing begins. The timed loop
// then calls the scheduler's run() directly and advances frameCount by hand, which leaves the rest
// of engine.frame() out of the figure. Routines bump a counter in their component, read after the
// loop. BM_VirtualCalls makes the same kind of increment through a vtable as the baseline.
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
    // Needed because the items are deleted through unique_ptr<Tickable>, that is, through the base
    // type.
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

struct Sleeper : Behaviour {
    int wakes = 0;
    Routine sleep(double seconds) {
        co_await WaitSeconds{seconds};
        ++wakes;
    }
    Routine wakeEachFrame() {
        for (;;) {
            co_await NextFrame{};
            ++wakes;
        }
    }
    Routine child() {
        for (;;) {
            co_await NextFrame{};
            ++wakes;
        }
    }
    // The child loops forever, so this await never completes: the parent stays suspended and only
    // the child adds to wakes.
    Routine parent() { co_await child(); }
};

// One routine woken each frame while `range(0)` others wait on long scaled-time waits.
void BM_WakeOneAmongSleepers(benchmark::State& state) {
    EmptySceneSource source({"Bench"});
    Engine engine;
    engine.setSceneSource(&source);
    engine.loadSceneNow("Bench");
    auto& sleeper = engine.createObject("Sleepers").addComponent<Sleeper>();
    // A billion seconds is over thirty years, and the timed loop advances frameCount alone, so no
    // sleeper falls due and wakes counts just the one routine below.
    for (int i = 0; i < state.range(0); ++i) sleeper.StartRoutine(sleeper.sleep(1e9));
    sleeper.StartRoutine(sleeper.wakeEachFrame());
    engine.frame(1 / 60.f);
    for (auto _ : state) engine.routines().run(), engine.clock().frameCount++;
    benchmark::DoNotOptimize(sleeper.wakes);
    // One item per pass whatever range(0) is, so the rates at 100 and 10000 sleepers compare
    // directly.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WakeOneAmongSleepers)->Arg(100)->Arg(10000);

// `range(0)` routines, each awaiting a child that wakes every frame.
void BM_RoutinesAwaitingChildren(benchmark::State& state) {
    EmptySceneSource source({"Bench"});
    Engine engine;
    engine.setSceneSource(&source);
    engine.loadSceneNow("Bench");
    auto& sleeper = engine.createObject("Parents").addComponent<Sleeper>();
    for (int i = 0; i < state.range(0); ++i) sleeper.StartRoutine(sleeper.parent());
    engine.frame(1 / 60.f);
    for (auto _ : state) engine.routines().run(), engine.clock().frameCount++;
    benchmark::DoNotOptimize(sleeper.wakes);
    // Counts parent and child pairs: with range(0) at 100, a pass is 100 items though 200 routines
    // exist.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesAwaitingChildren)->Arg(100)->Arg(1000);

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
