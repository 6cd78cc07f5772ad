#pragma once

namespace talon {

/// How hard the data folder and its preferences store work to keep what they write.
enum class Durability {
    /// The player's saved game: the log survives a crash of the game, and checkpoints (which
    /// sync the database file) run on a thread of their own, never inside a commit.
    Full,
    /// A folder thrown away after the run (a headless run on a fresh folder): nothing is
    /// synced to disk, files are replaced without flushing, and SQLite checkpoints as it likes.
    Throwaway,
};

}  // namespace talon
