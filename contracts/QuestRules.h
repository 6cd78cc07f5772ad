#pragma once

#include <algorithm>
#include <array>

namespace talon {

/// The quest numbers with rules of their own, in one table for the game (the quest manager, the
/// interaction controller, the spawners, the special attack) and for the content checks, so that
/// the two can never disagree. Quest numbers are 0-based indices into the quest table.
struct QuestRules {
    /// From this quest on, the home and the stored nest are switched on with the quest.
    static constexpr int kHomeFromQuest = 4;
    /// From this quest on, the mate is switched on too.
    static constexpr int kMateFromQuest = 5;
    /// The quest where the object named "Nest" is a checkpoint.
    static constexpr int kNestQuest = 18;
    /// Quests that switch on the pack.
    static constexpr std::array kPackQuests{15, 24, 25, 27, 28, 29};
    /// Quests where an "Ally" zone is a checkpoint.
    static constexpr std::array kAllyQuests{4, 14, 20};
    /// Quests whose creature bodies with a target marker are offered for pick-up.
    static constexpr std::array kCarryPreyQuests{1, 6, 9, 12, 23};
    /// Quests whose special-attack kill ends carried under the bird.
    static constexpr std::array kCarryKillQuests{1, 2, 6, 9, 12, 23};
    /// Quests whose "Pickable" items are offered for pick-up.
    static constexpr std::array kCarryItemQuests{2, 7, 16};
    /// Quests in which spawned insects get their capsule collider switched on.
    static constexpr std::array kInsectQuests{20, 21};

    template <std::size_t N>
    static constexpr bool oneOf(int quest, const std::array<int, N>& quests) {
        return std::find(quests.begin(), quests.end(), quest) != quests.end();
    }

    static constexpr bool showsHome(int quest) { return quest >= kHomeFromQuest; }
    static constexpr bool showsMate(int quest) { return quest >= kMateFromQuest; }
    static constexpr bool showsPack(int quest) { return showsHome(quest) && oneOf(quest, kPackQuests); }
    static constexpr bool alliesAreCheckpoints(int quest) { return oneOf(quest, kAllyQuests); }
    static constexpr bool nestIsCheckpoint(int quest) { return quest == kNestQuest; }
    static constexpr bool carriesPrey(int quest) { return oneOf(quest, kCarryPreyQuests); }
    static constexpr bool carriesKill(int quest) { return oneOf(quest, kCarryKillQuests); }
    static constexpr bool carriesItems(int quest) { return oneOf(quest, kCarryItemQuests); }
    static constexpr bool insectsCollide(int quest) { return oneOf(quest, kInsectQuests); }
};

}  // namespace talon
