#pragma once

#include <stdexcept>
#include <string>

namespace talon {

/// The installed implementation of a service port (the sandbox one in this runtime, the real
/// SDK on a device). The runtime installs one per port at start; reaching a port with none
/// installed is a programming error.
template <class Port>
class ServicePort {
public:
    static Port& current() {
        if (!installed()) throw std::logic_error(std::string("no service installed for ") + Port::portName);
        return *installed();
    }
    static bool available() { return installed() != nullptr; }
    static void install(Port* implementation) { installed() = implementation; }

private:
    static Port*& installed() {
        static Port* p = nullptr;
        return p;
    }
};

}  // namespace talon
