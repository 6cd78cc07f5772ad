#pragma once

#include "platform/core/Behaviour.h"
#include "quest/QuestSetting.h"

#include <vector>

namespace talon {

/// Per-quest spawn settings of the level, as scene data.
class PlayerQuestDataC : public Behaviour {
public:
    /// One record per quest; three empty ones unless the content gives its own.
    std::vector<QuestSetting> MyQuest = std::vector<QuestSetting>(3);

    static void Register();
};

}  // namespace talon
