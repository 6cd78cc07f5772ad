// Drawing the shipped level at 1280 x 720, at the start of a quest (the argument): milliseconds
// per frame for the world and for the interface, each finished on the GPU (Mesa's llvmpipe under
// Xvfb), the slowest frames (p99), the heap allocations a warm frame of drawing makes, and the
// process's peak memory. Run under a display: `xvfb-run -a -s "-screen 0 1280x720x24"
// BUILD/bench/window_bench`.
#include "app/GameLibraries.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GameWindow.h"
#include "platform/window/ProgramCache.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {

// Replaces the program's global operator new with one that bumps this counter, then reads it on
// both sides of each draw. The benchmark first runs the game past its opening panel, then opens a
// window and draws the same engine state again and again. No runtime frame runs inside the timed
// loop, so game logic stays out of the figures. World and interface times come from the window's
// own stats, summed and averaged over the frames drawn.
std::atomic<std::size_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would read as out of memory here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace talon {
namespace {

void frames(Runtime& runtime, int n) {
    for (int i = 0; i < n; ++i) runtime.frame(1 / 60.0f);
}

// One quest's game and window, three seconds after the briefing's start button. Google
// Benchmark calls the function several times while it finds the number of iterations; the level
// is made once for all those calls, as the game makes its window once, so the peak memory is
// that of one window and not of several made and destroyed in turn.
struct ShippedLevel {
    std::filesystem::path data;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<GameWindow> window;

    explicit ShippedLevel(int quest) : data(std::filesystem::temp_directory_path() / "talon-window-bench") {
        std::filesystem::remove_all(data);
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / "content";
        options.dataDir = data;
        // The services the game's start-up reaches (analytics, updates, ads), as a headless run has.
        options.services = allSandboxes();
        runtime = std::make_unique<Runtime>(options);
        runtime->storage().prefs().setInt("currentQuest", quest);
        runtime->storage().prefs().setInt("Tutorial", 1);
        runtime->storage().prefs().commit();
        runtime->start("GamePlay");
        frames(*runtime, 30);
        if (SceneObject* start = runtime->engine().findPath("Canvas/InstructionPanel/StartBtn")) runtime->ui().click(*start);
        frames(*runtime, 180);

        WindowOptions w;
        w.vsync = false;
        w.measureGpu = true;
        // As the game: programs linked by an earlier start are loaded, not compiled.
        w.programCache = ProgramCache::defaultFolder();
        window = std::make_unique<GameWindow>(w);
        window->setModelFolder(options.contentDir / "models");
        // Warm: textures uploaded, models read, the land built, glyphs rendered, buffers grown.
        for (int i = 0; i < 30; ++i) window->draw(runtime->engine());
    }
    ~ShippedLevel() {
        window.reset();
        runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    ShippedLevel(const ShippedLevel&) = delete;
    ShippedLevel& operator=(const ShippedLevel&) = delete;
};

int shownQuest = -1;
std::unique_ptr<ShippedLevel> shown;

// The level of the quest asked for: the one made for the last call if it is the same quest.
ShippedLevel& levelOf(int quest) {
    if (shownQuest != quest) {
        shown.reset();
        shown = std::make_unique<ShippedLevel>(quest);
        shownQuest = quest;
    }
    return *shown;
}

void DrawShippedLevel(benchmark::State& state) {
    registerGameLibraries();
    if (!GameWindow::displayMissing().empty()) {
        state.SkipWithError(GameWindow::displayMissing().c_str());
        return;
    }
    ShippedLevel& level = levelOf(static_cast<int>(state.range(0)));
    Runtime& runtime = *level.runtime;
    GameWindow& window = *level.window;

    double world = 0, ui = 0;
    std::size_t allocated = 0, drawn = 0, shapes = 0;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const std::size_t before = allocations.load();
        window.draw(runtime.engine());
        allocated += allocations.load() - before;
        world += window.stats().worldMs;
        ui += window.stats().uiMs;
        frameMs.push_back(window.stats().worldMs + window.stats().uiMs);
        shapes = window.stats().shapes;
        ++drawn;
        window.present();
    }
    const double n = static_cast<double>(drawn);
    state.counters["world_ms"] = world / n;
    state.counters["interface_ms"] = ui / n;
    state.counters["frame_ms"] = (world + ui) / n;
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / n;
    state.counters["shapes"] = static_cast<double>(shapes);
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frame_p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Quest 0 on the meadow by the start; 25, the busiest: a deer, three hares and the pack at the
// level's south-west edge, with the foothills' woods in view.
BENCHMARK(DrawShippedLevel)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace talon

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes while the process and its GL driver are whole, not among the static destructors.
    talon::shown.reset();
    return 0;
}
