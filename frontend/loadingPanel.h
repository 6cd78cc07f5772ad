#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// A cover panel: restores normal game speed when it starts and removes its object 7 s of
/// game time later.
class loadingPanel : public Behaviour {
public:
    void OnBegin() override;

    static void Register();
};

}  // namespace talon
