#pragma once

#include <iosfwd>
#include <string>

namespace talon {

/// `talon help types [TYPE]`: the reference of what a scenario can reach in each component type,
/// read from the type registry, so it names exactly what `inspect`, `set` and `call` accept.
/// Without a type: every type with its base and the number of its fields and handlers. With one:
/// its fields (designer, run-time state and static, each with its default) and its handlers
/// (with the argument they take). Registers the game's types first. Returns the exit status: 0,
/// or 2 for a type the registry does not know (said on `err`).
int printTypeHelp(const std::string& type, std::ostream& out, std::ostream& err);

}  // namespace talon
