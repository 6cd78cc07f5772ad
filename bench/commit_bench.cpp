// The end-of-frame commit of the preferences store, frame after frame with a few keys changed
// each frame as the game does (positions, timers): its spread, its worst, and how many commits
// took over a millisecond. Long enough to cross the log's checkpoint threshold several times.
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/WalCheckpointer.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace talon {
namespace {

void BM_FrameCommit(benchmark::State& state) {
    const auto durability = state.range(0) ? Durability::Throwaway : Durability::Full;
    const auto folder = std::filesystem::temp_directory_path() / ("talon-commit-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<double> micros;
    {
        auto store = PreferencesStore::open(folder / "prefs.db", durability);
        int frame = 0;
        for (auto _ : state) {
            store->setInt("frame", ++frame);
            store->setFloat("timer", static_cast<float>(frame) * 0.016f);
            store->setString("position", std::to_string(frame % 977) + ",0.5," + std::to_string(frame % 313));
            const auto start = std::chrono::steady_clock::now();
            store->commit();
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (store->checkpointer()) {
            store->checkpointer()->waitIdle();
            state.counters["checkpoints"] = static_cast<double>(store->checkpointer()->checkpointsRun());
        }
    }
    std::filesystem::remove_all(folder);
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] = static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double m) { return m > 1000; }));
}

// 0: the player's saved game; 1: a throwaway folder.
BENCHMARK(BM_FrameCommit)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
