// Bot runs of the shipped level in one process, one after another: what one core does for a
// sweep (`talon autoplay` runs one process per core). Quest 0 is the short hunt; quest 14 flies
// to three allies across the valley.
#include "app/GameLibraries.h"
#include "bot/QuestRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace talon {
namespace {

void runsOfQuest(benchmark::State& state) {
    static const bool registered = (registerGameLibraries(), true);
    (void)registered;
    QuestRun::Options options;
    options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / "content";
    options.quest = static_cast<int>(state.range(0));
    double gameSeconds = 0;
    int completed = 0;
    for (auto _ : state) {
        ++options.seed;
        const QuestRun run = QuestRun::play(options);
        if (run.completed()) ++completed, gameSeconds += run.seconds;
    }
    state.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_s_per_run"] = completed ? gameSeconds / completed : 0;
    state.counters["completed_share"] = static_cast<double>(completed) / static_cast<double>(state.iterations());
}
BENCHMARK(runsOfQuest)->Arg(0)->Arg(14)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
