#include "platform/runtime/GameCover.h"

namespace talon {
namespace {

GameCover*& current() {
    static GameCover* cover = nullptr;
    return cover;
}

}  // namespace

void GameCover::install(GameCover* cover) { current() = cover; }

GameCover* GameCover::installed() { return current(); }

bool GameCover::holdFrame(float unscaledDt) {
    GameCover* cover = current();
    if (!cover || !cover->covering()) return false;
    cover->coveredFrame(unscaledDt);
    return true;
}

}  // namespace talon
