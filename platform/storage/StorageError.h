#pragma once

#include <stdexcept>
#include <string>

namespace talon {

/// A preferences database, data-folder file or file name that cannot be used. The message names
/// the file (or name) and what was wrong with it; whatever was stored before stays untouched.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace talon
