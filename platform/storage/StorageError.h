#pragma once

#include <stdexcept>
#include <string>

namespace talon {

/// What kind of storage failure an error is, for the callers that answer them differently.
enum class StorageFault {
    Other,
    /// The disk (or the file-size quota) is full: nothing is wrong with the data, and a later
    /// write can succeed once space is free.
    DiskFull,
    /// The file or its folder cannot be written.
    ReadOnly,
    /// Another game holds the data folder.
    InUse,
};

/// A preferences database, data-folder file or file name that cannot be used. The message names
/// the file (or name) and what was wrong with it; whatever was stored before stays untouched.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message, StorageFault fault = StorageFault::Other)
        : std::runtime_error(message),
          fault_(fault) {}

    StorageFault fault() const { return fault_; }

private:
    StorageFault fault_;
};

}  // namespace talon
