/*
 * Wraps one SQLite connection and turns SQLite's result codes into StorageError. The constructor
 * opens the connection or throws, so later calls work on an open handle. Failures reported through
 * `fail` are classified twice from the same pair, result code and system errno: once as a
 * StorageFault for callers to branch on, once as wording for the message. The connection is opened
 * without SQLite's mutex, so threads must not use it at the same time.
 */
#include "platform/storage/SqliteDatabase.h"

#include "platform/storage/StorageError.h"

#include <sqlite3.h>

#include <cerrno>
#include <string>

namespace talon {
namespace {

bool noSpace(int systemErrno) { return systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG; }

// The mask keeps the primary code, since extended codes carry detail in the higher bits:
// SQLITE_IOERR_WRITE is 778, and 778 & 0xff gives 10, SQLITE_IOERR. With ENOSPC that becomes
// DiskFull.
StorageFault faultOf(int rc, int systemErrno) {
    if ((rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && noSpace(systemErrno))) return StorageFault::DiskFull;
    if ((rc & 0xff) == SQLITE_READONLY || systemErrno == EROFS) return StorageFault::ReadOnly;
    return StorageFault::Other;
}

// What a player or developer can act on, ahead of SQLite's own wording. A write cut short by a
// nearly full disk comes back as an I/O error whose system error says so.
std::string_view causeOf(int rc, int systemErrno = 0) {
    switch (faultOf(rc, systemErrno)) {
        case StorageFault::DiskFull: return "disk is full";
        case StorageFault::ReadOnly: return "the file is read-only";
        case StorageFault::InUse:
        case StorageFault::Other: break;
    }
    switch (rc & 0xff) {
        case SQLITE_NOTADB: return "not a SQLite database";
        case SQLITE_CORRUPT: return "damaged database";
        case SQLITE_CANTOPEN: return "cannot open the file";
        case SQLITE_PERM: return "no permission";
        case SQLITE_IOERR: return "input/output error";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the database is locked by another program";
        default: return "SQLite error";
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) : file_(file) {
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is copied before
        // the close that frees it, and the close happens here because a throwing constructor never
        // reaches the destructor.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError(file_.string() + ": " + std::string(causeOf(rc, systemErrno)) + " (" + message + ")", faultOf(rc, systemErrno));
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 1000);
}

// Statements must be finalized first: with one still alive, sqlite3_close refuses and leaves the
// connection open.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::exec(std::string_view sql) {
    // The view may lack a terminating zero, which sqlite3_exec needs.
    const std::string text(sql);
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, "cannot run '" + text + "'");
}

void SqliteDatabase::checkIntegrity() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    std::string first;
    bool ok = false;
    while (rc == SQLITE_OK && !ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        ok = line && std::string_view(line) == "ok";
        if (!ok && first.empty() && line) first = line;
        // Resetting the code lets the loop read on after a row; it ends at "ok", SQLITE_DONE or an
        // error. The first other row is kept for the message.
        rc = SQLITE_OK;
    }
    // Finalized before either throw below, which would otherwise leak the statement.
    sqlite3_finalize(stmt);
    if (ok) return;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) fail(rc, "the integrity check cannot read it");
    throw StorageError(file_.string() + ": damaged database (quick_check: " + first + ")");
}

void SqliteDatabase::requireWritable() {
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw StorageError(file_.string() + ": the file is read-only; preferences could not be saved", StorageFault::ReadOnly);
}

void SqliteDatabase::fail(int rc, std::string_view what) const {
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    std::string message = file_.string() + ": " + std::string(causeOf(rc, systemErrno)) + ": " + std::string(what);
    if (db_) message += " (" + std::string(sqlite3_errmsg(db_)) + ")";
    throw StorageError(message, faultOf(rc, systemErrno));
}

}  // namespace talon
