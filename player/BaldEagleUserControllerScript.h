#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// The bird's input controller. The level switches it off and on with the flight controller;
/// reading the touch-input package and driving the flight controller come with the bird's own
/// work in this class.
class BaldEagleUserControllerScript : public Behaviour {
public:
    static void Register();
};

}  // namespace talon
