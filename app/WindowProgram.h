// The window host is a program of its own, `talon-window` beside `talon`, so that a headless run
// loads none of the display, sound and GL libraries at start (about fifty of them).
#pragma once

#include <filesystem>
#include <string>

namespace talon {

/// The window program beside the running program (which need not exist).
std::filesystem::path windowProgram();

/// Replaces this process with the window program, given this one's arguments. Returns only when
/// it could not start, saying why.
std::string runWindowProgram(char** argv);

}  // namespace talon
