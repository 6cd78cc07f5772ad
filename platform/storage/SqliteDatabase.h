#pragma once

#include <filesystem>
#include <string_view>

struct sqlite3;

namespace talon {

/// One open SQLite connection. Opening never creates anything but an absent file and never
/// rewrites an existing one; every error throws StorageError naming the file and the cause.
class SqliteDatabase {
public:
    enum class Mode {
        /// Reads and writes, creating the file when absent.
        ReadWrite,
        /// Reads an existing file and never writes to it or to its `-wal`, for checking a file
        /// before trusting it.
        ReadOnly,
    };

    /// Opens `file`; the folder must exist.
    explicit SqliteDatabase(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs statements that return no rows we need.
    void exec(std::string_view sql);

    /// Runs `PRAGMA quick_check` and throws unless the database reads as sound.
    void checkIntegrity();

    /// Throws unless the connection can write (a write-protected file opens read-only).
    void requireWritable();

    const std::filesystem::path& file() const { return file_; }
    sqlite3* handle() { return db_; }

    /// Throws StorageError "<file>: <what>: <cause>" for the SQLite result code `rc`, with its
    /// fault: a full disk (or file-size quota) and a read-only file are told apart.
    [[noreturn]] void fail(int rc, std::string_view what) const;

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace talon
