/*
 * Tests a recording's file name against the disk and returns the first obstacle found, worded
 * without the name.
 */
#include "app/RecordDestination.h"

namespace talon {

std::string recordDestinationProblem(const std::filesystem::path& file) {
    std::error_code ec;
    // Does not follow links, so even a link to nothing counts as existing and is refused.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status))
        return std::filesystem::is_regular_file(status) ? "exists; a recording never replaces a file (remove it or name another)"
                                                        : "exists and is not a regular file";
    // "plays/" ends in a separator and has no file name.
    if (file.filename().empty()) return "names a folder, not a file";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
    return {};
}

}  // namespace talon
