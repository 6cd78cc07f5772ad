#pragma once

#include "bot/LevelFacts.h"
#include "platform/storage/PreferencesStore.h"

#include <map>
#include <string>

namespace talon {

class Runtime;

/// The monkey's invariants, checked after every frame: no error line; coins and special-attack
/// charges not below 0; a time scale of 0, 0.5 or 1; every preference of the kind its key has;
/// the saved quest, nest and skin inside the level's lists; the coin label showing the quest
/// manager's copy of the balance; the bird's health within its bounds, its position finite,
/// over the ground and on the map, its wings level; no scene held for long behind a loading
/// screen; no frame over the wall-time limit.
class MonkeyChecks {
public:
    explicit MonkeyChecks(LevelFacts facts, double frameLimitMs) : facts_(std::move(facts)), frameLimitMs_(frameLimitMs) {}

    /// The first broken invariant after the frame at unscaled time `t`, or empty.
    /// `firstError`: the first error line logged so far.
    std::string check(Runtime& runtime, double t, double wallMs, const std::string& firstError);

private:
    std::string checkStore(Runtime& runtime);
    std::string checkBird(Runtime& runtime);
    std::string checkLevel(Runtime& runtime);

    LevelFacts facts_;
    double frameLimitMs_;
    std::map<std::string, PrefKind> seenKinds_;
    std::string scene_;
    double sceneSince_ = 0;
};

}  // namespace talon
