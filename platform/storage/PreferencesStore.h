#pragma once

#include "platform/storage/Durability.h"
#include "platform/storage/PrefValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class SqliteDatabase;
class SqliteStatement;
class WalCheckpointer;

/// Typed preferences (int, float, string; one value per key) in a SQLite database in WAL mode.
///
/// Writes go to memory and reads see them at once; `commit()`, which the runtime calls at the end
/// of every frame, writes the frame's changes to the database in one transaction. A write that
/// leaves the key with the same kind and value is no change: it neither calls the observer nor
/// makes the next commit write anything. Main thread only.
class PreferencesStore {
public:
    /// Called at the moment of each write that changes the store, and at every delete-all.
    using Observer = std::function<void(const PrefChange&)>;

    /// Opens (or creates) the database `file`; its folder must exist. Throws StorageError naming
    /// the file when it or its -wal, -shm or -journal is not a regular file (a FIFO would block
    /// SQLite for good), when it cannot be opened or written, is not a SQLite database, fails
    /// `PRAGMA quick_check`, or holds rows that are not preferences. The file is never deleted,
    /// replaced or truncated: a refused file is left exactly as it was. An accepted store loses
    /// the rows of registered numbered key families past their bound (NumberedKeyBounds).
    static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& file, Durability durability = Durability::Full);

    /// Commits what is pending; a failure is written to the engine log.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// The value of `key`, or `absent` when the key is missing or holds another kind.
    int getInt(std::string_view key, int absent = 0) const;
    float getFloat(std::string_view key, float absent = 0.0f) const;
    std::string getString(std::string_view key, std::string_view absent = "") const;
    /// The value of `key` with its kind, or nothing when the key is missing.
    std::optional<PrefValue> get(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    /// Sets `key` to a value of that kind, replacing a value of any kind.
    void setInt(std::string_view key, int value);
    /// Throws StorageError for NaN, which the database cannot hold; the key keeps its value.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    /// Removes every key.
    void deleteAll();

    /// Writes all changes since the last commit in one transaction; does nothing when there are
    /// none. On failure throws StorageError and keeps the changes pending for the next commit.
    void commit();
    /// Drops what is pending without writing it (memory keeps the values), for an owner that has
    /// already reported why it cannot be saved.
    void forgetPendingChanges() {
        dirty_.clear();
        cleared_ = false;
    }
    /// True when the next commit has something to write or compare.
    bool hasPendingChanges() const { return cleared_ || !dirty_.empty(); }
    /// Transactions written by `commit()` since open.
    std::uint64_t transactionsWritten() const { return transactions_; }
    /// Asks for a checkpoint of the log off the main thread (at a scene change); returns at once.
    /// A throwaway store leaves it to SQLite.
    void requestCheckpoint();
    /// The store's checkpointer, or null for a throwaway store; for tests and benchmarks.
    WalCheckpointer* checkpointer() const { return checkpointer_.get(); }

    /// Every key with its kind and value, sorted by key (byte order).
    std::vector<PrefEntry> entries() const;

    /// Replaces the observer; an empty function removes it.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    const std::filesystem::path& file() const;

private:
    using Values = std::map<std::string, PrefValue, std::less<>>;

    PreferencesStore(std::unique_ptr<SqliteDatabase> db, Values stored, Durability durability);
    void write(std::string_view key, PrefValue value);
    void writeTransaction(const std::vector<std::string>& removed, const std::vector<const Values::value_type*>& changed);

    std::unique_ptr<SqliteDatabase> db_;  // declared first: statements close before it
    std::unique_ptr<SqliteStatement> upsert_;
    std::unique_ptr<SqliteStatement> remove_;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // stops before the connection closes
    Values values_;  // what reads see: stored plus pending
    Values committed_;  // what the database holds
    std::set<std::string, std::less<>> dirty_;
    bool cleared_ = false;
    std::uint64_t transactions_ = 0;
    Observer observer_;
};

}  // namespace talon
