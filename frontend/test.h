#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// A scene switch for controls in content: the scenes at build positions 0 and 1.
class test : public Behaviour {
public:
    /// Loads the scene at build position 0.
    void Scene();
    /// Loads the scene at build position 1.
    void Scene1();

    static void Register();
};

}  // namespace talon
