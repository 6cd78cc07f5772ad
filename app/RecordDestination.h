#pragma once

#include <filesystem>
#include <string>

namespace talon {

/// Why `file` cannot take the recording of a play (`talon play --record FILE`), or empty when it
/// can: it must not exist yet (a recording never replaces a file) and its folder must. Checked
/// before the play, so that no play is lost to a bad name at its end.
std::string recordDestinationProblem(const std::filesystem::path& file);

}  // namespace talon
