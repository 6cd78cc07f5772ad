#pragma once

#include "frontend/playerSetting.h"
#include "platform/core/Behaviour.h"

#include <vector>

namespace talon {

/// Character and skin data kept beside the shop in content; nothing reads it.
class InAppPlyersData : public Behaviour {
public:
    std::vector<playerSetting> playerData = std::vector<playerSetting>(3);

    static void Register();
};

}  // namespace talon
