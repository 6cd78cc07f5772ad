#pragma once

#include <stdexcept>

namespace talon {

/// A bad animator controller or clip definition. The text names the file and the JSON pointer
/// of the offending value, and says what was expected.
class AnimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace talon
