#include "platform/storage/WalCheckpointer.h"

#include "platform/storage/StorageError.h"

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace talon {

WalCheckpointer::WalCheckpointer(sqlite3* writer, const std::filesystem::path& file, int pages)
    : writer_(writer),
      pages_(pages),
      truncatePages_(pages * kTruncateAfterRequests) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        throw StorageError(file.string() + ": cannot open a second connection for checkpoints (" + message + ")");
    }
    // A connection learns that the file is in WAL mode only once it has read it; until then a
    // checkpoint does nothing.
    if (sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw StorageError(file.string() + ": cannot read it for checkpoints (" + message + ")");
    }
    // The truncating checkpoint waits for a commit or a reader to finish, in short steps, so it
    // gets in between two commits even when they come back to back.
    sqlite3_busy_handler(db_, &WalCheckpointer::onBusy, nullptr);
    // Replaces the writer's automatic checkpoint, which is a WAL hook too.
    sqlite3_wal_hook(writer_, &WalCheckpointer::onCommit, this);
    thread_ = std::thread([this] { work(); });
}

WalCheckpointer::~WalCheckpointer() {
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

int WalCheckpointer::onBusy(void*, int tries) {
    constexpr int kTries = 20000;  // a second in steps of 50 us
    if (tries >= kTries) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
}

int WalCheckpointer::onCommit(void* self, sqlite3*, const char*, int pages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    // Once per threshold of growth: while the game keeps writing, the log cannot restart until
    // a checkpoint has caught up, and asking at every commit would sync without end.
    if (pages < checkpointer->askedAt_) checkpointer->askedAt_ = 0;  // the log restarted
    // Past the bound, at every commit until a truncation has run.
    const bool pastBound = pages >= checkpointer->truncatePages_;
    if (pages >= checkpointer->pages_ && (pastBound || pages >= checkpointer->askedAt_ + checkpointer->pages_)) {
        checkpointer->askedAt_ = pages;
        checkpointer->request();
    }
    return SQLITE_OK;
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !wanted_ && !busy_; });
}

void WalCheckpointer::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stop_; });
        if (!wanted_ && stop_) return;
        wanted_ = false;
        busy_ = true;
        lock.unlock();
        // Passive: never waits for the writer or readers. A checkpoint that could not copy
        // everything leaves the rest for the next one.
        int logFrames = 0;
        int copied = 0;
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        // A game that commits every frame appends while the passive copy runs, so the log is
        // never wholly copied when the next commit could restart it, and grows for good. Past
        // the bound, a truncating checkpoint waits for the commit under way, copies the few
        // frames the passive one left and empties the file; a commit meanwhile waits that long.
        if (logFrames >= truncatePages_) {
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            ++truncations_;
        }
        ++runs_;
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace talon
