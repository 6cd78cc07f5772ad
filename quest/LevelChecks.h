#pragma once

namespace talon {

/// The level's checks that `talon check` runs on every scene of the build list, for content
/// that loads but would break the game at run time:
/// - a quest table with per-quest lists shorter than `Quest`, empty `Quest` entries, required
///   references left unset, or a revive offer or shop visit wired to nothing;
/// - an in-level shop whose nest items do not match the quest manager's `Nests`;
/// - a skin the menu's shop can choose (stored as "setTexture") with no mesh effect on the bird;
/// - spawners without spawn points or creature templates;
/// - load screens with empty tip lists;
/// - a quest whose targets cannot be met by what it switches on (QuestReach).
class LevelChecks {
public:
    /// Registers the checks with ContentChecks; registering again replaces them.
    static void Register();
};

}  // namespace talon
