/*
 * Wraps one prepared SQLite statement: bind the parameters, step through the rows, read columns of
 * the current row, and reset before binding again. Errors are raised through the database's
 * fail(), and only a reference to it is kept, so the SqliteDatabase must outlive the statement.
 */
#include "platform/storage/SqliteStatement.h"

#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace talon {

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db_.fail(rc, std::string("cannot prepare '").append(sql).append("'"));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::bind(int index, std::int64_t value) { check(sqlite3_bind_int64(stmt_, index, value), "cannot bind an integer"); }

void SqliteStatement::bind(int index, double value) { check(sqlite3_bind_double(stmt_, index, value), "cannot bind a number"); }

void SqliteStatement::bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    const char* data = text.empty() ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
    // step().
    check(sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "cannot bind a text");
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Done before fail() throws, so the statement is not left in the middle of a run.
    sqlite3_reset(stmt_);
    db_.fail(rc, std::string("cannot run '").append(sqlite3_sql(stmt_)).append("'"));
}

// The result is ignored because it only repeats the error of the last step.
void SqliteStatement::reset() { sqlite3_reset(stmt_); }

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
    // Fetched before the size, since this call may convert the value to text and the byte count
    // must be that of the converted text. NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void SqliteStatement::check(int rc, std::string_view what) {
    if (rc != SQLITE_OK) db_.fail(rc, what);
}

}  // namespace talon
