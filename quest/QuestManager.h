#pragma once

#include "contracts/LevelContracts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "quest/EnemiesInLevel.h"

#include <optional>
#include <string>
#include <vector>

namespace talon {

class GamePlay;

/// What a quest counts towards its targets: checkpoints reached (and goods bought), bodies
/// eaten, prey delivered, creatures killed.
enum class QuestCounter { CheckPoint, Eat, Drop, Kill };

/// The spine of the level: reads the saved quest number, places the bird at the quest's start
/// behind the briefing, starts the quest on confirm, counts progress against the quest's
/// targets, runs the completion (pays coins, stores progress, shows the success panel), and
/// handles failure, pause, the revive offer, the in-level shop hand-over and navigation.
///
/// The quest table is a set of parallel lists indexed by the 0-based quest number; the number of
/// quests is the length of `Quest`, and every other list must be at least as long.
class QuestManager : public Behaviour, public QuestFlow {
public:
    /// The live quest manager, published at creation.
    static Ref<QuestManager> ins;

    // Quest table.
    /// Per quest, its root: the bird's start pose; switched on while the quest runs.
    std::vector<Ref<SceneObject>> Quest;
    /// Per quest, the briefing text.
    std::vector<std::string> QuestObjective;
    /// Per quest, the enemies switched on at its start.
    std::vector<EnemiesInLevel> EnemyInLevel;
    /// Per quest, checkpoints, kills, meals and drops needed.
    std::vector<int> CheckPointsInLevel;
    std::vector<int> KillsInLevel;
    std::vector<int> EatsInLevel;
    std::vector<int> DropsInLevel;

    // Level objects.
    /// The bird (with its interaction controller, special attack and health).
    Ref<SceneObject> Player;
    /// Home area, shown from quest 4 on.
    Ref<SceneObject> Home;
    /// The selectable nests, one shown from quest 4 on (the one stored under "Nest").
    std::vector<Ref<SceneObject>> Nests;
    /// The mate, shown from quest 5 on.
    Ref<SceneObject> Mate;
    /// The pack, shown in quests 15, 24, 25, 27, 28 and 29.
    Ref<SceneObject> Pack;
    Ref<SceneObject> SuccessPanel;
    Ref<SceneObject> QuestEndPanel;
    /// While it or `RevivePnl` is active, the bars stop draining and a check completes nothing.
    Ref<SceneObject> FailurePanel;
    Ref<SceneObject> RevivePnl;
    Ref<SceneObject> InstructionPanel;
    /// The sliding quest panel; its animator has the bool "open".
    Ref<SceneObject> QuestPanel;
    Ref<SceneObject> tutorial_Pnl;
    Ref<SceneObject> pausePanel;
    /// The group of in-level control buttons.
    Ref<SceneObject> GameBtns;
    /// Effect template spawned at completions and checkpoints (optional).
    Ref<SceneObject> WinParticles;
    /// The briefing text label.
    Ref<Text> InstructionalDiscription;
    /// Run score on the success and end panels.
    Ref<Text> scoreOnSuccess;
    /// The coin label.
    Ref<Text> CurrentScore;
    Ref<Button> pauseBtn;
    Ref<Button> resumeBtn;
    Ref<Button> nextLevelBtn;
    /// What a shop visit opens (wired in content).
    EventList EventGoToShop;
    /// What the revive offer shows (wired in content; at least the revive panel).
    EventList EventOpenRevive;

    // Run-time state.
    /// Kills counted in this quest.
    int enemyDead = 0;
    /// Progress lock: while true, CheckLevelProgress does nothing.
    bool temp = true;
    /// The completion has paid out.
    bool isCompleted = false;
    /// Run score of this level run, in coins; not kept.
    int currentScore = 0;
    /// Copy of the coin balance, refreshed by UpdateScore; checks before spending use it.
    int TotalScore = 0;
    /// The bird, once placed.
    Ref<SceneObject> ActivePlayer;
    /// The bird's interaction controller, once placed.
    Ref<GamePlay> game;

    void OnCreate() override;

    /// Starts the quest behind the briefing (the briefing's confirm button).
    void StartGame();
    /// Counts one more of `counter`, checks the quest's progress, then pays `reward` coins into
    /// both the run's score and the balance. Every counter change goes through here, so none can
    /// miss the check or pay one side only.
    void count(QuestCounter counter, int reward = 0);
    /// Completes the quest when every counter has reached its target, progress is unlocked and
    /// neither the failure nor the revive panel is up. Called after each counter change.
    void CheckLevelProgress();
    /// Pays out the completed quest and shows the success panel (the end panel after the last).
    void QuestCompleted();
    /// Shows the failure panel; time stops 1 s later.
    void QuestFail() override;
    /// Changes the coin balance by `score` (signed) and refreshes `TotalScore` and the coin label.
    void UpdateScore(int score);
    /// Stores the quest number and the bird's position and credits the run score.
    void saveData();
    /// Moves the bird to the stored position.
    void SetData();
    /// Stores and plays the next quest (reloads the level).
    void NextQuest();
    /// Plays the level again.
    void RetryQuest() override;
    /// Leaves for the menu.
    void GotoHome();
    /// Shows only nest `x`.
    void UpdateNest(int x);

    // Panels, pause and revive.
    void Pause();
    void Resume();
    /// Slides the quest panel in or out.
    void SlideInOutQuestPanel();
    /// Opens the revive offer: time stops and the bird is hidden from creatures.
    void OpenRevive() override;
    /// Opens the in-level shop; the bird is hidden from creatures, time runs on.
    void GoToShop();
    /// true: the bird can be hunted ("Player"); false: hidden ("Untagged") and every creature
    /// drops it as its target.
    void TagPlayer(bool tag);

    /// Shows or hides the group of control buttons.
    void showGameButtons(bool shown);
    /// Enables or disables the minimap canvas.
    void showMap(bool shown);
    /// Shows or hides the special-attack button (kept apart from `GameBtns`).
    void showAttackButton(bool shown);

    /// Seconds of game time between a complete check and the payout.
    static constexpr float kCompletionDelay = 1.5f;
    /// Coins for a quest and for the last quest.
    static constexpr int kQuestReward = 250;
    static constexpr int kLastQuestReward = 1000;

    static void Register();

private:
    Routine loadQuest(int quest);
    Routine wait(float x);
    Routine stay();
    Routine waitForAnimation(float x);
    Routine pauseToResume();
    void startWaitForAnimation(float x);
    void startPauseToResume();
    void reportMissingReferences() const;
    /// The current quest's target in a per-quest list; a list too short is a fault reported once.
    std::optional<int> progressTarget(const std::vector<int>& list, const char* field) const;
    bool lastQuest() const;
    std::string levelName() const;
    void setMainCamera(bool mainOn);
    void spawnWinParticles();
};

}  // namespace talon
