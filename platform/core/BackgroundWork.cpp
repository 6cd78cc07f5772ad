/*
 * Passes tasks from the main thread to one worker through a locked queue, while a second list,
 * used by the main thread alone, keeps them in the order given. The worker runs each task and
 * marks it finished; the start of a frame then marks tasks from the front of that list as
 * delivered, which is what awaiting routines see.
 */
#include "platform/core/BackgroundWork.h"

#include <exception>

namespace talon {

// Members are built in declaration order, so the lock, conditions and queue exist before worker_
// starts using them.
BackgroundWork::BackgroundWork(Handover handover) : handover_(handover), worker_([this] { workLoop(); }) {}

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

BackgroundWork& BackgroundWork::current() { return Context::current().require<BackgroundWork>("no background worker is running"); }

std::shared_ptr<BackgroundTask> BackgroundWork::run(std::function<void()> work) {
    std::shared_ptr<BackgroundTask> task(new BackgroundTask(std::move(work)));
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(task);
    }
    wake_.notify_one();
    given_.push_back(task);
    return task;
}

void BackgroundWork::beginFrame() {
    std::size_t handed = 0;
    for (; handed < given_.size(); ++handed) {
        BackgroundTask& task = *given_[handed];
        if (!task.finished_.load(std::memory_order_acquire)) {
            // Stops at the first unfinished task to keep the order: with A still running and B
            // finished, neither is handed back.
            if (handover_ == Handover::WhenReady) break;
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [&] { return task.finished_.load(std::memory_order_acquire); });
        }
        task.delivered_ = true;
    }
    given_.erase(given_.begin(), given_.begin() + static_cast<std::ptrdiff_t>(handed));
}

void BackgroundWork::workLoop() {
    for (;;) {
        std::shared_ptr<BackgroundTask> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            task->work_();
        } catch (const std::exception& e) {
            task->failure_ = e.what();
        } catch (...) {
            task->failure_ = "the background work failed";
        }
        // Releases what the work captured before the task counts as finished.
        task->work_ = nullptr;
        {
            // Storing under the lock keeps beginFrame from missing the wake-up between its test
            // and its wait. The release store also makes failure_ visible to the thread that reads
            // the flag with acquire.
            std::lock_guard lock(mutex_);
            task->finished_.store(true, std::memory_order_release);
        }
        finished_.notify_all();
    }
}

}  // namespace talon
