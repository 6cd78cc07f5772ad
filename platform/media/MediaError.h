#pragma once

#include <stdexcept>
#include <string>

namespace talon {

/// A picture that cannot be read or written: damaged data, a size over the limits, or pixels that
/// do not match the declared size. The message says what was expected.
class MediaError : public std::runtime_error {
public:
    explicit MediaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace talon
