#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace talon {

/// Keeps SQLite's write-ahead log short without ever checkpointing inside a frame. SQLite's own
/// automatic checkpoint runs in the commit that crosses its threshold and syncs the database
/// file there, a hitch of several milliseconds; this one takes over the connection's WAL hook
/// and has a thread of its own, with its own connection, run a passive checkpoint instead. The
/// commit still writes and syncs the log as before, so what a commit promises is unchanged; the
/// checkpoint only moves committed pages from the log into the database file. When the log has
/// grown past `kTruncateAfterRequests` thresholds anyway (a commit every frame keeps a passive
/// checkpoint from ever catching up), the thread truncates it; the log is thereby bounded.
class WalCheckpointer {
public:
    /// Starts the thread for the database `file`, already in WAL mode and open on `writer`, and
    /// turns the writer's own automatic checkpoint off. A checkpoint is asked for when a commit
    /// leaves at least `pages` pages in the log (SQLite's default threshold: 1000), and again
    /// for every further `pages` the log grows before it restarts.
    /// Throws StorageError naming the file when the second connection cannot be opened.
    WalCheckpointer(sqlite3* writer, const std::filesystem::path& file, int pages = 1000);
    /// Runs a last checkpoint if one is wanted, then stops the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint now (a scene change, a test); returns at once.
    void request();
    /// Log thresholds (`pages`) past which a checkpoint also truncates the log.
    static constexpr int kTruncateAfterRequests = 2;

    /// Checkpoints run so far (each passive: it copies what no reader still needs).
    std::uint64_t checkpointsRun() const { return runs_.load(); }
    /// Checkpoints that also truncated the log because it had passed its bound.
    std::uint64_t truncationsRun() const { return truncations_.load(); }
    /// Blocks until every checkpoint asked for so far has run; for tests and benchmarks.
    void waitIdle();

private:
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    static int onBusy(void* unused, int tries);
    void work();

    sqlite3* writer_;
    sqlite3* db_ = nullptr;
    int pages_;
    int truncatePages_;
    int askedAt_ = 0;  ///< Log pages at the last request (main thread only).
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool wanted_ = false;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<std::uint64_t> runs_{0};
    std::atomic<std::uint64_t> truncations_{0};
    std::thread thread_;
};

}  // namespace talon
