// The end-of-frame commit of the preferences store, frame after frame with a few keys changed
// each frame as the game does (positions, timers): its spread, its worst, and how many commits
// took over a millisecond. Long enough to cross the log's checkpoint threshold several times.
// A commit over a millisecond is told apart by what the thread did meanwhile: used the CPU for
// it, waited in the kernel (a voluntary switch: a lock or a write that blocked), or was put
// off the CPU by the scheduler (an involuntary switch only).
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/WalCheckpointer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace talon {
namespace {

struct ThreadUsage {
    double cpuMicros;
    long voluntary;
    long involuntary;
};

ThreadUsage threadUsage() {
    // The scheduler's own count of the thread's CPU time; rusage's is sampled at the tick.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {static_cast<double>(cpu.tv_sec) * 1e6 + static_cast<double>(cpu.tv_nsec) / 1e3, usage.ru_nvcsw, usage.ru_nivcsw};
}

void BM_FrameCommit(benchmark::State& state) {
    const auto durability = state.range(0) ? Durability::Throwaway : Durability::Full;
    const auto folder = std::filesystem::temp_directory_path() / ("talon-commit-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<double> micros;
    int slowOnCpu = 0, slowBlocked = 0, slowPreempted = 0;
    {
        auto store = PreferencesStore::open(folder / "prefs.db", durability);
        int frame = 0;
        for (auto _ : state) {
            store->setInt("frame", ++frame);
            store->setFloat("timer", static_cast<float>(frame) * 0.016f);
            store->setString("position", std::to_string(frame % 977) + ",0.5," + std::to_string(frame % 313));
            const ThreadUsage before = threadUsage();
            const auto start = std::chrono::steady_clock::now();
            store->commit();
            const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            micros.push_back(took);
            if (took > 1000) {
                const ThreadUsage after = threadUsage();
                if (after.cpuMicros - before.cpuMicros > 1000) ++slowOnCpu;
                if (after.voluntary > before.voluntary)
                    ++slowBlocked;
                else if (after.involuntary > before.involuntary)
                    ++slowPreempted;
            }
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
    state.counters["over_1ms_on_cpu"] = slowOnCpu;
    state.counters["over_1ms_blocked"] = slowBlocked;
    state.counters["over_1ms_preempted"] = slowPreempted;
}

// 0: the player's saved game; 1: a throwaway folder.
BENCHMARK(BM_FrameCommit)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
