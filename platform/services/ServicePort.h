#pragma once

#include "platform/core/Context.h"

#include <stdexcept>
#include <string>

namespace talon {

/// The implementation of a service port provided to the current context (the sandbox one in
/// this runtime, the real SDK on a device): `context.provide<Port>(implementation)`. Reaching a
/// port with none provided is a programming error.
template <class Port>
class ServicePort {
public:
    static Port& current() {
        if (Port* port = Context::current().find<Port>()) return *port;
        throw std::logic_error(std::string("no service installed for ") + Port::portName);
    }
    static bool available() { return Context::current().find<Port>() != nullptr; }
};

}  // namespace talon
