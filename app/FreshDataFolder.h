#pragma once

#include <filesystem>
#include <string>

namespace talon {

/// A data folder of the command's own in the temporary folder, removed when it goes, for runs
/// that must start from a fresh install and leave the player's saved game alone (`run`, the
/// demo, `check`). It is made by mkdtemp, a name no other program can guess or plant in advance.
///
/// A command killed with -9 cannot remove its folder; the next command of the same kind does:
/// a leftover is a folder of this user, under the same prefix, whose game lock nobody holds
/// (or that never got one and is older than a minute).
class FreshDataFolder {
public:
    /// Removes the leftovers of `prefix`, then makes a folder "PREFIX-XXXXXX". Throws
    /// std::runtime_error when it cannot be made.
    explicit FreshDataFolder(const std::string& prefix);
    ~FreshDataFolder();
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Removes the folders of `prefix` that killed commands left in `temp`; returns how many.
    static std::size_t removeLeftovers(const std::filesystem::path& temp, const std::string& prefix);

private:
    std::filesystem::path path_;
};

}  // namespace talon
