#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Context.h"
#include "platform/core/EngineSystem.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talon {

/// One piece of work handed to BackgroundWork. A routine awaits it with `co_await task`; it is
/// done once handed back at the start of a frame, never while the work still runs.
class BackgroundTask : public AsyncOperation {
public:
    bool isDone() const override { return delivered_; }
    /// Why the work threw, in its own words; empty when it did not.
    const std::string& failure() const { return failure_; }

private:
    friend class BackgroundWork;
    explicit BackgroundTask(std::function<void()> work) : work_(std::move(work)) {}

    std::function<void()> work_;
    std::atomic<bool> finished_{false};
    bool delivered_ = false;
    std::string failure_;
};

/// Runs slow, self-contained work (decoding and writing pictures) on one worker thread, so the
/// frame only hands it over and takes the result back. Results are handed back at the start of a
/// frame, in the order the work was given, so routines resume in the routine phase of that frame
/// and the order of what they do next never depends on the thread's speed.
///
/// The work runs off the main thread: it must touch nothing but what it captured (no scene
/// objects, preferences or log). Main thread only, but for the work itself.
class BackgroundWork : public EngineSystem {
public:
    enum class Handover {
        /// Everything given in a frame is handed back at the start of the next one, waiting for
        /// it if needed: the same run gives the same trace however fast the machine is (headless
        /// and scripted runs).
        NextFrame,
        /// Work is handed back at the first frame start after it finished, so a slow picture
        /// never holds a frame (real-time hosts).
        WhenReady,
    };

    explicit BackgroundWork(Handover handover = Handover::NextFrame);
    /// Waits for the work that is running; work not yet started is dropped, never handed back.
    ~BackgroundWork() override;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    static BackgroundWork& current();

    /// Queues `work` for the worker thread and returns its task at once.
    std::shared_ptr<BackgroundTask> run(std::function<void()> work);

    /// Hands back finished work, in order (waits for it with Handover::NextFrame).
    void beginFrame() override;

    /// Tasks given and not yet handed back.
    std::size_t pendingCount() const { return given_.size(); }

private:
    void workLoop();

    Handover handover_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<BackgroundTask>> queue_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<BackgroundTask>> given_;
    std::thread worker_;
    ContextEntry<BackgroundWork> published_{this};
};

}  // namespace talon
