#include "platform/storage/PreferencesStore.h"

#include "platform/core/Log.h"
#include "platform/storage/NumberedKeys.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/SqliteStatement.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/WalCheckpointer.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace talon {
namespace {

using Values = std::map<std::string, PrefValue, std::less<>>;

// The CHECK keeps a row's value of the kind it names, so a row we read back always decodes.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value NOT NULL,"
    " CHECK ((kind = 'int' AND typeof(value) = 'integer')"
    "     OR (kind = 'float' AND typeof(value) = 'real')"
    "     OR (kind = 'string' AND typeof(value) = 'text'))"
    ") WITHOUT ROWID";

std::string rowError(const SqliteDatabase& db, const std::string& key, std::string_view what) {
    return db.file().string() + ": preference '" + key + "' " + std::string(what);
}

PrefValue decodeRow(const SqliteDatabase& db, const SqliteStatement& row, const std::string& key) {
    const std::string kind = row.columnText(1);
    const int type = row.columnType(2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const std::int64_t v = row.columnInt(2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw StorageError(rowError(db, key, "holds an int out of the 32-bit range"));
        return static_cast<int>(v);
    }
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) return static_cast<float>(row.columnDouble(2));
    if (kind == "string" && type == SQLITE_TEXT) return row.columnText(2);
    throw StorageError(rowError(db, key, "has kind '" + kind + "' with a value that is not of that kind"));
}

bool hasPrefsTable(SqliteDatabase& db) {
    SqliteStatement table(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    return table.step() && table.columnInt(0) != 0;
}

// Calls `row(key, value)` for every row; throws StorageError at the first that is not a preference.
template <class Row>
void forEachRow(SqliteDatabase& db, Row row) {
    if (!hasPrefsTable(db)) return;
    SqliteStatement rows(db, "SELECT key, kind, value FROM prefs");
    while (rows.step()) {
        std::string key = rows.columnText(0);
        PrefValue value = decodeRow(db, rows, key);
        row(std::move(key), std::move(value));
    }
}

Values loadRows(SqliteDatabase& db) {
    Values stored;
    forEachRow(db, [&](std::string key, PrefValue value) { stored.emplace(std::move(key), std::move(value)); });
    return stored;
}

// Rows of numbered key families at or past their bound, removed in one transaction.
void removeRowsPastTheirBounds(SqliteDatabase& db) {
    if (NumberedKeyBounds::all().empty() || !hasPrefsTable(db)) return;
    std::int64_t removed = 0;
    db.exec("BEGIN IMMEDIATE");
    try {
        // The number is the rest of the key, all digits; more than nine of them is past any bound.
        SqliteStatement remove(db,
                               "DELETE FROM prefs WHERE substr(key, 1, ?2) = ?1 AND length(key) > ?2"
                               " AND substr(key, ?2 + 1) NOT GLOB '*[^0-9]*'"
                               " AND (length(key) - ?2 > 9 OR CAST(substr(key, ?2 + 1) AS INTEGER) >= ?3)");
        SqliteStatement changes(db, "SELECT changes()");
        for (const NumberedKeys& family : NumberedKeyBounds::all()) {
            remove.reset();
            remove.bind(1, family.prefix);
            remove.bind(2, static_cast<std::int64_t>(family.prefix.size()));
            remove.bind(3, static_cast<std::int64_t>(family.count));
            remove.step();
            changes.reset();
            if (changes.step()) removed += changes.columnInt(0);
        }
        db.exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (removed > 0)
        Log::info(db.file().string() + ": removed " + std::to_string(removed) + " preferences past the bounds of numbered keys");
}

void switchToWal(SqliteDatabase& db) {
    SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
    const std::string mode = journal.step() ? journal.columnText(0) : std::string();
    if (mode != "wal") throw StorageError(db.file().string() + ": cannot switch the database to WAL (mode is '" + mode + "')");
}

// A store the game cannot write is said so plainly, before SQLite fails on its side files.
void requireWritable(const std::filesystem::path& file, bool exists) {
    const auto refuse = [&](const std::filesystem::path& what, const char* name) {
        const int cause = errno;
        if (cause == EACCES || cause == EROFS || cause == EPERM)
            throw StorageError(
                file.string() + ": the " + name + " is read-only (" + std::strerror(cause) + "); preferences could not be saved",
                StorageFault::ReadOnly);
        throw StorageError(file.string() + ": cannot use " + what.string() + " (" + std::strerror(cause) + ")");
    };
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK) != 0) refuse(folder, "data folder");
    if (exists && ::access(file.c_str(), W_OK) != 0) refuse(file, "file");
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& file, Durability durability) {
    // SQLite would block for good opening a FIFO, and delete one in place of a -wal.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) requireRegularOrMissing(file.string() + suffix);
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    requireWritable(file, exists);
    if (exists) {
        // Checked through a read-only connection first: a damaged or foreign file, and the -wal
        // beside it, are refused before any connection could write, truncate or checkpoint them.
        // The side files the check itself made (an empty -wal, the -shm index) go with it.
        std::vector<std::filesystem::path> madeByCheck;
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = file.string() + suffix;
            if (!std::filesystem::exists(side, ec)) madeByCheck.push_back(std::move(side));
        }
        try {
            SqliteDatabase check(file, SqliteDatabase::Mode::ReadOnly);
            check.checkIntegrity();
            // Every row decodes; none is kept, so a huge store costs its rows once, not twice.
            forEachRow(check, [](const std::string&, const PrefValue&) {});
        } catch (const StorageError&) {
            for (const auto& side : madeByCheck) std::filesystem::remove(side, ec);
            throw;
        }
    }
    auto db = std::make_unique<SqliteDatabase>(file);
    db->requireWritable();

    // Read what is there before the first write, so a foreign table is refused untouched; a
    // store checked above has already been read, and may lose what no game reads.
    if (exists) removeRowsPastTheirBounds(*db);
    Values stored = loadRows(*db);
    // A throwaway folder syncs nothing, the switch to WAL included.
    if (durability == Durability::Throwaway) db->exec("PRAGMA synchronous=OFF");
    switchToWal(*db);
    // In WAL, NORMAL survives a crash of the game; only a power loss can drop the last frames.
    // A throwaway folder needs neither.
    db->exec(durability == Durability::Full ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=OFF");
    // A log that restarts is cut back to 4 MiB rather than kept at the largest it ever was.
    db->exec("PRAGMA journal_size_limit=4194304");
    db->exec(kSchema);
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(db), std::move(stored), durability));
}

PreferencesStore::PreferencesStore(std::unique_ptr<SqliteDatabase> db, Values stored, Durability durability)
    : db_(std::move(db)),
      upsert_(std::make_unique<SqliteStatement>(*db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)")),
      remove_(std::make_unique<SqliteStatement>(*db_, "DELETE FROM prefs WHERE key = ?1")),
      checkpointer_(durability == Durability::Full ? std::make_unique<WalCheckpointer>(db_->handle(), db_->file()) : nullptr),
      values_(stored),
      committed_(std::move(stored)) {}

void PreferencesStore::requestCheckpoint() {
    if (checkpointer_) checkpointer_->request();
}

// An exception leaving a destructor would end the program, so a failed commit is only logged. The
// members are still alive while this body runs, so the statements and the connection can be used.
PreferencesStore::~PreferencesStore() {
    try {
        commit();
    } catch (const std::exception& e) {
        Log::error(std::string("preferences not saved: ") + e.what());
    }
}

// std::get_if yields null for another kind, so nothing is converted: with the key holding the int
// 5, getInt returns 5 but getFloat returns its absent value. The three typed getters work alike.
int PreferencesStore::getInt(std::string_view key, int absent) const {
    const auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : absent;
}

float PreferencesStore::getFloat(std::string_view key, float absent) const {
    const auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : absent;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view absent) const {
    const auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(absent);
}

std::optional<PrefValue> PreferencesStore::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PreferencesStore::hasKey(std::string_view key) const { return values_.contains(key); }

void PreferencesStore::setInt(std::string_view key, int value) { write(key, value); }

void PreferencesStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value))
        throw StorageError(db_->file().string() + ": preference '" + std::string(key) + "': NaN cannot be stored; expected a number");
    write(key, value);
}

void PreferencesStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void PreferencesStore::write(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    // Comparing variants compares the alternative first, so replacing the int 1 with the float
    // 1.0f counts as a change, while setting the int 1 again does not.
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    dirty_.emplace(key);
    // Runs last, when the map and the dirty mark are up to date, so an observer that reads the
    // store sees the new value.
    if (observer_) observer_(PrefChange{it->first, kindOf(it->second), it->second, false});
}

void PreferencesStore::deleteAll() {
    // Dirty marks can go because cleared_ makes commit() go through the whole committed map. Keys
    // set after this point are marked again by write().
    values_.clear();
    dirty_.clear();
    cleared_ = true;
    if (observer_) observer_(PrefChange{{}, PrefKind::Int, 0, true});
}

void PreferencesStore::commit() {
    if (!hasPendingChanges()) return;

    std::vector<std::string> removed;
    if (cleared_) {
        for (const auto& [key, value] : committed_)
            if (!values_.contains(key)) removed.push_back(key);
    }
    std::vector<const Values::value_type*> changed;
    for (const std::string& key : dirty_) {
        const auto now = values_.find(key);
        if (now == values_.end()) continue;
        const auto before = committed_.find(key);
        if (before == committed_.end() || !(before->second == now->second)) changed.push_back(&*now);
    }

    if (!removed.empty() || !changed.empty()) {
        writeTransaction(removed, changed);
        for (const std::string& key : removed) committed_.erase(key);
        for (const auto* entry : changed) committed_.insert_or_assign(entry->first, entry->second);
        ++transactions_;
    }
    dirty_.clear();
    cleared_ = false;
}

void PreferencesStore::writeTransaction(const std::vector<std::string>& removed, const std::vector<const Values::value_type*>& changed) {
    db_->exec("BEGIN IMMEDIATE");
    try {
        for (const std::string& key : removed) {
            remove_->reset();
            remove_->bind(1, key);
            remove_->step();
        }
        for (const auto* entry : changed) {
            upsert_->reset();
            upsert_->bind(1, entry->first);
            upsert_->bind(2, kindName(kindOf(entry->second)));
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>)
                        upsert_->bind(3, static_cast<std::int64_t>(v));
                    else if constexpr (std::is_same_v<T, float>)
                        upsert_->bind(3, static_cast<double>(v));
                    else
                        upsert_->bind(3, std::string_view(v));
                },
                entry->second);
            upsert_->step();
        }
        db_->exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<PrefEntry> PreferencesStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    // Copies each entry, so later writes do not alter a list already handed out; the map's own
    // order gives the sorting.
    for (const auto& [key, value] : values_) out.push_back(PrefEntry{key, kindOf(value), value});
    return out;
}

const std::filesystem::path& PreferencesStore::file() const { return db_->file(); }

}  // namespace talon
