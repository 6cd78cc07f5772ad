#pragma once

#include "platform/storage/Durability.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace talon {

/// The persistent data folder: preferences, analytics log, downloaded files. Files are addressed
/// by plain name only, so nothing read from outside can reach past the folder.
class DataFolder {
public:
    /// Uses `folder`, creating it and its parents when missing. Throws StorageError when it cannot
    /// be created or is not a folder.
    explicit DataFolder(std::filesystem::path folder, Durability durability = Durability::Full);

    const std::filesystem::path& path() const { return folder_; }

    /// The path of `fileName` in the folder. Accepts only a plain file name: not empty, not "." or
    /// "..", no '/' or '\\', no control characters, at most 255 bytes; throws StorageError naming
    /// the name and the folder otherwise.
    std::filesystem::path resolve(std::string_view fileName) const;

    /// Replaces `fileName` with `bytes` so that a crash leaves either the old or the new content,
    /// never part of it: writes a temporary file in the folder, flushes it to disk, renames it over
    /// the target and flushes the folder (a throwaway folder skips both flushes). Throws
    /// StorageError; the old file is then untouched.
    void writeFileAtomically(std::string_view fileName, std::span<const std::uint8_t> bytes) const;
    void writeFileAtomically(std::string_view fileName, std::string_view text) const;

    /// The whole content of `fileName`, or nothing when it does not exist. Throws StorageError when
    /// it exists but cannot be read or is not a regular file (a FIFO is refused, never waited on).
    std::optional<std::vector<std::uint8_t>> readFile(std::string_view fileName) const;

    /// True when `fileName` exists in the folder.
    bool exists(std::string_view fileName) const;

    /// Removes what writes of an earlier game left when it was killed: the temporary files of
    /// writeFileAtomically in the folder and in the folders directly inside it. Call it only
    /// while holding the folder's lock, when no write of another game can be under way. Returns
    /// how many files it removed.
    std::size_t removeLeftoverWrites() const;

    /// Appends `text` and a newline to `fileName` (created when missing) in one write, as one
    /// record of a JSON-lines log. `text` must not contain a line break. Not flushed to disk: a
    /// crash may lose the last lines but never splits one. Anything but a regular file in its
    /// place is refused at once (StorageError), never waited on.
    void appendLine(std::string_view fileName, std::string_view text) const;

private:
    std::filesystem::path folder_;
    Durability durability_;
};

}  // namespace talon
