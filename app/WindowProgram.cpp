#include "app/WindowProgram.h"

#include "app/ContentFinder.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace talon {

std::filesystem::path windowProgram() { return programFolder() / "talon-window"; }

std::string runWindowProgram(char** argv) {
    const std::string program = windowProgram().string();
    // Our own program by its full path and the arguments as given: no shell, no search path.
    execv(program.c_str(), argv);
    return "cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace talon
