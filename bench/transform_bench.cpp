// Reading an object's world pose at the bottom of a chain of parents: again and again with
// nothing moving (what the physics sync and the game's reads mostly do), and after its top
// ancestor moved each time.
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace talon {
namespace {

struct Chain {
    explicit Chain(int depth) {
        SceneObject* parent = nullptr;
        for (int i = 0; i < depth; ++i) {
            SceneObject& o = scene.createObject("o");
            if (parent) o.setParent(parent, false);
            o.setLocalPosition({1, 0, 0});
            o.setLocalRotation(angleAxis(10, axis::up));
            parent = &o;
        }
        top = scene.roots().front().get();
        leaf = parent;
    }
    Scene scene{"Bench", 0};
    SceneObject* top = nullptr;
    SceneObject* leaf = nullptr;
};

void BM_WorldPoseUnmoved(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain.leaf->position());
        benchmark::DoNotOptimize(chain.leaf->rotation());
        benchmark::DoNotOptimize(chain.leaf->transformStamp());
    }
}

void BM_WorldPoseAfterTopMoved(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        chain.top->setLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(chain.leaf->position());
        benchmark::DoNotOptimize(chain.leaf->rotation());
        benchmark::DoNotOptimize(chain.leaf->transformStamp());
    }
}

BENCHMARK(BM_WorldPoseUnmoved)->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_WorldPoseAfterTopMoved)->Arg(1)->Arg(4)->Arg(8);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
