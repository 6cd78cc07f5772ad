/*
 * Hands the runtime four registration functions in the order player, quest, frontend, ads; only
 * their addresses are passed, so nothing is registered by this code itself.
 */
#include "app/GameLibraries.h"

#include "ads/AdsLibrary.h"
#include "frontend/FrontendLibrary.h"
#include "platform/runtime/Runtime.h"
#include "player/PlayerLibrary.h"
#include "quest/QuestLibrary.h"

namespace talon {

void registerGameLibraries() {
    Runtime::addGameLibrary(&registerPlayerLibrary);
    Runtime::addGameLibrary(&registerQuestLibrary);
    Runtime::addGameLibrary(&registerFrontendLibrary);
    Runtime::addGameLibrary(&registerAdsLibrary);
}

}  // namespace talon
