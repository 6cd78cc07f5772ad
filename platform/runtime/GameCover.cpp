/*
 * Finds the context's cover and, if it is covering, gives it the frame's time and tells the caller
 * to skip the frame.
 */
#include "platform/runtime/GameCover.h"

#include "platform/core/Context.h"

namespace talon {

bool GameCover::holdFrame(Context& context, float unscaledDt) {
    GameCover* cover = context.find<GameCover>();
    if (!cover || !cover->covering()) return false;
    cover->coveredFrame(unscaledDt);
    return true;
}

bool GameCover::holdFrame(float unscaledDt) { return holdFrame(Context::current(), unscaledDt); }

}  // namespace talon
