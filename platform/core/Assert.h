#pragma once

namespace talon::detail {
/// Writes the failed invariant to the error log and aborts.
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace talon::detail

/// Checks an engine invariant (hook lists, the object table, live `Ref`s). On in Debug and
/// sanitizer builds (TALON_ASSERTS defined), compiled out elsewhere; a failure aborts with the
/// condition, the message and where.
#ifdef TALON_ASSERTS
#define TALON_ASSERT(condition, message) ((condition) ? void(0) : ::talon::detail::assertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define TALON_ASSERT(condition, message) void(0)
#endif
