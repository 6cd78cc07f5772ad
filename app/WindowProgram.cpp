#include "app/WindowProgram.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace talon {

std::filesystem::path windowProgram() {
    std::error_code ec;
    const auto self = std::filesystem::canonical("/proc/self/exe", ec);
    return (ec ? std::filesystem::path() : self.parent_path()) / "talon-window";
}

std::string runWindowProgram(char** argv) {
    const std::string program = windowProgram().string();
    // Our own program by its full path and the arguments as given: no shell, no search path.
    execv(program.c_str(), argv);
    return "cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace talon
