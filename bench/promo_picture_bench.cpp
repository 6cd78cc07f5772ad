// A downloaded promotion picture: the main thread's cost of decoding, re-encoding and writing it
// inside the frame, against handing the same work to the background worker and taking it back
// at frame starts (the real-time handover, which never waits).
#include "platform/core/BackgroundWork.h"
#include "platform/media/Png.h"
#include "platform/storage/DataFolder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace talon {
namespace {

std::vector<std::uint8_t> downloadedPicture(int size) {
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    std::mt19937 random(7);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>((i / 4 % static_cast<std::size_t>(size)) + (random() & 15));
    return Png::encode(image);
}

std::filesystem::path benchFolder() {
    auto folder = std::filesystem::temp_directory_path() / ("talon-picture-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

PngLimits limits() { return PngLimits{}; }

void BM_PictureInsideTheFrame(benchmark::State& state) {
    const auto bytes = downloadedPicture(static_cast<int>(state.range(0)));
    const DataFolder folder(benchFolder());
    for (auto _ : state) folder.writeFileAtomically("p.png", Png::encode(Png::decode(bytes, limits())));
    std::filesystem::remove_all(folder.path());
}

void BM_PictureHandedToTheWorker(benchmark::State& state) {
    const auto bytes = downloadedPicture(static_cast<int>(state.range(0)));
    const DataFolder folder(benchFolder());
    BackgroundWork work(BackgroundWork::Handover::WhenReady);
    double frames = 0;
    double worstFrameUs = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        auto task = work.run([&bytes, folder] { folder.writeFileAtomically("p.png", Png::encode(Png::decode(bytes, limits()))); });
        double mainThread = std::chrono::duration<double>(Clock::now() - start).count();
        worstFrameUs = std::max(worstFrameUs, mainThread * 1e6);
        while (!task->isDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the rest of a frame
            start = Clock::now();
            work.beginFrame();
            const double handover = std::chrono::duration<double>(Clock::now() - start).count();
            worstFrameUs = std::max(worstFrameUs, handover * 1e6);
            mainThread += handover;
            ++frames;
        }
        state.SetIterationTime(mainThread);
    }
    state.counters["frames_to_handover"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["worst_frame_us"] = worstFrameUs;
    std::filesystem::remove_all(folder.path());
}

// The decode alone, against libpng's own decode of the same bytes (its simplified reader, with
// no bound of ours on the inflated data), interleaved picture by picture.
void BM_DecodeAgainstLibpng(benchmark::State& state) {
    const auto bytes = downloadedPicture(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(state.range(0) * state.range(0) * 4));
    double oursSeconds = 0;
    double libpngSeconds = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        benchmark::DoNotOptimize(Png::decode(bytes, limits()));
        oursSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) state.SkipWithError("libpng refused the picture");
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) state.SkipWithError("libpng refused the picture");
        benchmark::DoNotOptimize(pixels.data());
        libpngSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto pictures = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / pictures * 1e3;
    state.counters["libpng_ms"] = libpngSeconds / pictures * 1e3;
    state.counters["ours_per_libpng"] = oursSeconds / libpngSeconds;
}

BENCHMARK(BM_DecodeAgainstLibpng)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureInsideTheFrame)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);
// A fixed count: the manual time is the main thread's share only, so the library would otherwise
// ask for as many pictures as fit its minimum time.
BENCHMARK(BM_PictureHandedToTheWorker)->Arg(256)->Arg(512)->Arg(1024)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talon

BENCHMARK_MAIN();
