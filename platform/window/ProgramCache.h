#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace talon {

/// A driver's binary of a linked GL program (glGetProgramBinary), in the driver's own format.
struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
};

/// Linked GL programs kept between runs as the driver's binaries, one file a program in a folder
/// of the user's cache (`$XDG_CACHE_HOME/talon/programs`, `~/.cache/talon/programs` when unset).
/// A program found there is loaded without compiling its GLSL, so the driver's GLSL compiler
/// never starts, nor builds its library of built-in functions (6.5 MB that Mesa keeps for the
/// rest of the process). The key names everything the binary depends on: the driver and the
/// sources. A file that does not read as one of ours, or was written for another key, is
/// passed over with one log line, and the next `store` replaces it. Files go in whole or not at
/// all (written aside, then renamed); a folder that cannot be made or written leaves the cache
/// empty, and every program is compiled as without one.
///
/// GlProgram uses the open cache (`current()`); the window opens one for its life.
class ProgramCache {
public:
    /// The folder from the environment; empty when neither XDG_CACHE_HOME nor HOME is set.
    static std::filesystem::path defaultFolder();
    /// The cache GL programs use now, or nullptr.
    static ProgramCache* current();

    /// Opens the cache in `folder` (made when first written) and makes it `current()` until
    /// it closes.
    explicit ProgramCache(std::filesystem::path folder);
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    /// The binary stored for `key`, or nothing.
    std::optional<ProgramBinary> find(std::string_view key) const;
    /// Keeps `binary` for `key`, replacing what was there; a failed write is one log line.
    void store(std::string_view key, const ProgramBinary& binary) const;

    /// The file a key's binary is kept in.
    std::filesystem::path fileOf(std::string_view key) const;

private:
    std::filesystem::path folder_;
    ProgramCache* previous_ = nullptr;
};

}  // namespace talon
