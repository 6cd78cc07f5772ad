/*
 * Runs a level from briefing to result: picks the stored quest, places the bird, counts progress,
 * pays coins and shows the closing panel. OnCreate starts loadQuest, which leaves the objective
 * and the close-up camera on screen, and StartGame then opens play. From there count raises a
 * counter and calls CheckLevelProgress, which starts wait once the four targets are met; wait
 * calls QuestCompleted after a delay. The flag temp keeps completion shut before StartGame and
 * again once wait has started. The quest index passes from one scene load to the next through
 * Prefs.
 */
#include "quest/QuestManager.h"

#include "contracts/QuestRules.h"
#include "frontend/FbAnalytics.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Cursor.h"
#include "platform/packages/NpcAi.h"
#include "platform/storage/Prefs.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSpecialAttack.h"
#include "quest/GamePlay.h"
#include "quest/LevelObjects.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace talon {

Ref<QuestManager> QuestManager::ins;

namespace {

// OnCreate sets both statics, and statics outlive the component they refer to, so they are emptied
// here.
RunReset resetInstance([] {
    QuestManager::ins = {};
    QuestFlow::live = {};
});

/// The quest's entry of a per-quest list, or nullptr: a list shorter than the quest table is a
/// content fault, reported with the list's name rather than read past its end.
template <class T>
const T* entry(const QuestManager& owner, const std::vector<T>& list, int quest, const char* field) {
    // A negative quest cast straight to size_t would wrap to a huge number, so list.size(), the
    // first index past the end, is used instead: with three entries, quest -1 is looked up as 3.
    return needEntry(list, quest < 0 ? list.size() : static_cast<std::size_t>(quest), owner, field);
}

}  // namespace

void QuestManager::OnCreate() {
    ins = this;
    QuestFlow::live = this;
    currentScore = 0;
    currentQuest = Prefs::getInt("currentQuest");
    LevelObjects::show(QuestEndPanel, false);
    // These counters are static, so values from the previous scene load would otherwise still be
    // there and count towards this quest.
    GamePlay::EatCount = GamePlay::DropCount = GamePlay::CheckPoint = 0;
    enemyDead = 0;
    // Completion stays blocked until StartGame clears this flag, so a counter raised during the
    // briefing cannot finish the quest.
    temp = true;
    reportMissingReferences();
    if (Quest.empty()) {
        reportFault(*this, "Quest", "lists no quests; the level cannot start");
        return;
    }
    // Only the value in memory falls back to 0; the stored one is left alone here. With three
    // quests the accepted range is 0..2, so a stored 3 is logged and quest 0 is played.
    if (currentQuest < 0 || currentQuest >= static_cast<int>(Quest.size())) {
        Log::error("QuestManager: the stored \"currentQuest\" " + std::to_string(currentQuest) + " is outside the quest table (0.." +
                   std::to_string(Quest.size() - 1) + "); playing quest 0");
        currentQuest = 0;
    }
    StartRoutine(loadQuest(currentQuest));
}

// Reports problems without stopping the level. The first pass finds unset fields marked required
// in Register; the second compares list lengths with the quest table, so with three quests a
// KillsInLevel of two entries is reported.
void QuestManager::reportMissingReferences() const {
    if (const TypeInfo* type = TypeRegistry::instance().findByCppType(typeid(*this)))
        for (const std::string& name : type->missingRequired(*this)) reportFault(*this, name, "is not set");
    const std::pair<const char*, std::size_t> lists[] = {
        {"QuestObjective", QuestObjective.size()}, {"EnemyInLevel", EnemyInLevel.size()}, {"CheckPointsInLevel", CheckPointsInLevel.size()},
        {"KillsInLevel", KillsInLevel.size()},     {"EatsInLevel", EatsInLevel.size()},   {"DropsInLevel", DropsInLevel.size()},
    };
    for (const auto& [name, size] : lists)
        if (size < Quest.size())
            reportFault(*this, name,
                        "has " + std::to_string(size) + " entries, expected at least " + std::to_string(Quest.size()) + " (one per quest)");
}

Routine QuestManager::loadQuest(int) {
    LevelObjects::show(QuestPanel, false);
    showMap(false);
    LevelObjects::show(Player, true);
    if (SceneObject* bird = Player.get()) {
        const Ref<SceneObject>* start = entry(*this, Quest, currentQuest, "Quest");
        if (const SceneObject* at = start ? start->get() : nullptr) bird->setPositionAndRotation(at->position(), at->rotation());
        ActivePlayer = bird;
        // Has to be set before setMainCamera below, which reaches both cameras through game and
        // does nothing while it is empty.
        game = bird->getComponent<GamePlay>();
    }
    showGameButtons(false);
    showAttackButton(false);
    setMainCamera(false);
    // Pause, OpenRevive and stay set the time scale to 0, so the briefing puts it back to normal
    // whatever came before.
    Time::setTimeScale(1);
    LevelObjects::show(InstructionPanel, true);
    if (LevelObjects::isShown(InstructionPanel)) {
        if (const std::string* objective = entry(*this, QuestObjective, currentQuest, "QuestObjective")) {
            if (InstructionalDiscription) InstructionalDiscription->text = *objective;
            Trace::narrate("Quest " + std::to_string(currentQuest) + ": " + *objective);
        }
    }
    co_await WaitSeconds{0.05};
}

void QuestManager::StartGame() {
    TotalScore = Currency::getFunds("coins");
    // Adding 0 leaves the balance as it is and only refreshes the coin label.
    UpdateScore(0);
    setMainCamera(true);
    if (GamePlay* g = game.get(); g && g->EatCam && g->eatCamInitialPos) {
        g->EatCam->setLocalPosition(g->eatCamInitialPos->localPosition());
        g->EatCam->setLocalRotation(g->eatCamInitialPos->localRotation());
    }
    LevelObjects::show(InstructionPanel, false);
    if (const auto* start = entry(*this, Quest, currentQuest, "Quest")) LevelObjects::show(*start, true);
    showMap(true);
    showGameButtons(true);
    showAttackButton(true);
    isCompleted = false;
    // From here on CheckLevelProgress may complete the quest; isCompleted is cleared with it,
    // because wait skips its result step while that flag is set.
    temp = false;
    enemyDead = 0;
    GamePlay::CheckPoint = 0;
    if (const auto* creatures = entry(*this, EnemyInLevel, currentQuest, "EnemyInLevel"))
        for (const Ref<SceneObject>& enemy : creatures->Enemies) LevelObjects::show(enemy, true);
    if (QuestRules::showsHome(currentQuest)) {
        LevelObjects::show(Home, true);
        const int nest = Prefs::getInt("Nest");
        // The index comes from the store, so it is checked before use. With four nests 0..3 are
        // accepted; a stored 4 is logged and no nest is switched on.
        if (nest >= 0 && nest < static_cast<int>(Nests.size()))
            LevelObjects::show(Nests[static_cast<std::size_t>(nest)], true);
        else
            Log::error("QuestManager: the stored \"Nest\" " + std::to_string(nest) + " is outside Nests (" + std::to_string(Nests.size()) +
                       " nests); no nest shown");
        if (QuestRules::showsMate(currentQuest)) LevelObjects::show(Mate, true);
        if (QuestRules::showsPack(currentQuest)) LevelObjects::show(Pack, true);
    }
    showMap(true);
    if (GameBtns) {
        showGameButtons(true);
        showAttackButton(true);
    }
    if (PlayerHealth* health = Player ? Player->getComponent<PlayerHealth>() : nullptr) {
        // Later quests give more health: quest 3 adds 6, so a starting 100 becomes 106, and the
        // bird begins full. The bonus goes onto the component's present value, so a further
        // StartGame call adds it again.
        health->startingHealth += 2.0f * static_cast<float>(currentQuest);
        health->currentHealth = health->startingHealth;
    }
    if (pauseBtn) pauseBtn->interactable = true;
    if (Prefs::getInt("Tutorial") != 1) LevelObjects::show(tutorial_Pnl, true);
}

// An empty result means the list has no entry for this quest, which differs from a target of 0, a
// target met from the start.
std::optional<int> QuestManager::progressTarget(const std::vector<int>& list, const char* field) const {
    if (const int* target = entry(*this, list, currentQuest, field)) return *target;
    return std::nullopt;
}

// Raises the counter before checking, so the action being reported counts towards completion. The
// reward is paid after the check; wait suspends for its delay before QuestCompleted reads
// currentScore, so the final action's coins are in the total shown.
void QuestManager::count(QuestCounter counter, int reward) {
    switch (counter) {
        case QuestCounter::CheckPoint: GamePlay::CheckPoint += 1; break;
        case QuestCounter::Eat: GamePlay::EatCount += 1; break;
        case QuestCounter::Drop: GamePlay::DropCount += 1; break;
        case QuestCounter::Kill: enemyDead += 1; break;
    }
    CheckLevelProgress();
    if (reward == 0) return;
    currentScore += reward;
    UpdateScore(reward);
}

// Called in the middle of a meal, a delivery or a kill: a content fault here must not stop the
// caller's action, so a missing target fails this check only.
void QuestManager::CheckLevelProgress() {
    // Counts past the target also pass: with a target of 2, a count of 3 is reached. A missing
    // target gives false, so the quest cannot complete without it.
    const auto reached = [this](int count, const std::vector<int>& list, const char* field) {
        const std::optional<int> target = progressTarget(list, field);
        return target && count >= *target;
    };
    if (!reached(GamePlay::CheckPoint, CheckPointsInLevel, "CheckPointsInLevel")) return;
    if (!reached(GamePlay::EatCount, EatsInLevel, "EatsInLevel")) return;
    if (!reached(GamePlay::DropCount, DropsInLevel, "DropsInLevel")) return;
    if (!reached(enemyDead, KillsInLevel, "KillsInLevel")) return;
    if (temp) return;
    // An open failure or revive panel holds completion back. Nothing is queued: temp stays false,
    // and the quest completes on a later call made with both panels closed.
    if (LevelObjects::isShown(FailurePanel)) return;
    if (LevelObjects::isShown(RevivePnl)) return;
    // Set before the routine starts, so that further counts during its delay do not start a second
    // completion.
    temp = true;
    StartRoutine(wait(kCompletionDelay));
}

// Plays the ending: the close-up camera comes on with the controls hidden, the result follows
// after x seconds, and one second after the particles the main camera returns.
Routine QuestManager::wait(float x) {
    if (const auto* start = entry(*this, Quest, currentQuest, "Quest")) LevelObjects::show(*start, false);
    setMainCamera(false);
    showGameButtons(false);
    showMap(false);
    showAttackButton(false);
    if (!isCompleted) {
        isCompleted = true;
        co_await WaitSeconds{x};
        QuestCompleted();
        if (GamePlay* g = game.get()) LevelObjects::setFill(g->ActionBar, 0);
        GamePlay::CheckPoint = GamePlay::DropCount = GamePlay::EatCount = 0;
        enemyDead = 0;
    }
    spawnWinParticles();
    co_await WaitSeconds{1};
    setMainCamera(true);
    if (GamePlay* g = game.get()) {
        g->shutPanals();
        g->Action = false;
    }
}

bool QuestManager::lastQuest() const { return currentQuest + 1 == static_cast<int>(Quest.size()); }

std::string QuestManager::levelName() const { return "Level" + std::to_string(currentQuest); }

void QuestManager::QuestCompleted() {
    if (lastQuest()) {
        LevelObjects::show(QuestEndPanel, true);
        currentScore += kLastQuestReward;
        // The whole store is cleared first, so that paying the reward writes the balance back
        // at once: the player's coins survive even if the game ends before their next change.
        Prefs::deleteAll();
        UpdateScore(kLastQuestReward);
        currentQuest = 0;
        if (scoreOnSuccess) scoreOnSuccess->text = std::to_string(currentScore);
        Cursor::setLockState(CursorLockMode::None);
        Cursor::setVisible(true);
        Trace::narrate("The last quest is complete: +" + std::to_string(kLastQuestReward) + " coins; progress starts again (" +
                       levelName() + ")");
    } else {
        LevelObjects::show(SuccessPanel, true);
        if (pauseBtn) pauseBtn->interactable = false;
        currentScore += kQuestReward;
        UpdateScore(kQuestReward);
        if (scoreOnSuccess) scoreOnSuccess->text = std::to_string(currentScore);
        // Stores the index of the quest just finished; the step to the following one is made and
        // stored by NextQuest.
        Prefs::setInt("currentQuest", currentQuest);
        Cursor::setLockState(CursorLockMode::None);
        Cursor::setVisible(true);
        if (nextLevelBtn) nextLevelBtn->interactable = true;
        Trace::narrate("Quest " + std::to_string(currentQuest) + " complete: +" + std::to_string(kQuestReward) + " coins (" + levelName() +
                       ")");
    }
    if (FbAnalytics* analytics = FbAnalytics::f_base.get()) analytics->LogLevelSuccess(levelName(), currentScore);
}

// The shown FailurePanel also blocks CheckLevelProgress, so counts that still arrive in the second
// before stay stops time cannot start a completion.
void QuestManager::QuestFail() {
    LevelObjects::show(FailurePanel, true);
    if (pauseBtn) pauseBtn->interactable = false;
    showGameButtons(false);
    showAttackButton(false);
    if (FbAnalytics* analytics = FbAnalytics::f_base.get()) analytics->LogLevelFail(levelName(), currentScore);
    showMap(false);
    Trace::narrate("Quest " + std::to_string(currentQuest) + " failed (" + levelName() + ")");
    StartRoutine(stay());
}

// Lets one second pass before freezing, so the failure panel appears while the level still moves.
// RetryQuest and GotoHome set the scale back to 1.
Routine QuestManager::stay() {
    co_await WaitSeconds{1};
    Time::setTimeScale(0);
}

// Takes a change, not a new total: with 200 coins held, 50 makes 250. TotalScore is read back from
// Currency instead of being added up here, so the label shows what Currency holds.
void QuestManager::UpdateScore(int score) {
    Currency::increaseFunds("coins", score);
    TotalScore = Currency::getFunds("coins");
    if (CurrentScore) CurrentScore->text = std::to_string(TotalScore);
}

void QuestManager::saveData() {
    SceneObject* bird = ActivePlayer.get();
    if (!bird) return;
    Prefs::setInt("currentQuest", currentQuest);
    UpdateScore(currentScore);
    const Vec3 p = bird->position();
    Prefs::setFloat("PlayerPositionX", p.x);
    Prefs::setFloat("PlayerPositionY", p.y);
    Prefs::setFloat("PlayerPositionZ", p.z);
}

// Moves the bird to the position saveData stored, leaving its rotation alone. Each axis has its
// own fallback, used when its key is absent.
void QuestManager::SetData() {
    SceneObject* bird = ActivePlayer.get();
    if (!bird) return;
    bird->setPosition(Vec3(Prefs::getFloat("PlayerPositionX", 525.8f), Prefs::getFloat("PlayerPositionY", 20.63f),
                           Prefs::getFloat("PlayerPositionZ", 523.0f)));
}

void QuestManager::NextQuest() {
    currentQuest += 1;
    // Stored before the reload, because OnCreate of the new scene reads its quest from here: after
    // quest 1 it finds 2.
    Prefs::setInt("currentQuest", currentQuest);
    LevelObjects::show(SuccessPanel, false);
    Time::setTimeScale(1);
    Engine& engine = this->engine();
    engine.loadScene(engine.activeScene() ? engine.activeScene()->name() : object().scene()->name());
}

// The stored currentQuest is untouched, so the reloaded scene plays the quest it names.
void QuestManager::RetryQuest() {
    Time::setTimeScale(1);
    Engine::current().loadScene("GamePlay");
}

void QuestManager::GotoHome() {
    Time::setTimeScale(1);
    Engine::current().loadScene("LoadingBeforeMenu");
}

// Shows one nest and hides the others. The index is checked before anything is hidden, so a bad
// one such as -1 leaves the nests as they were. The choice is not stored here.
void QuestManager::UpdateNest(int x) {
    if (x < 0 || x >= static_cast<int>(Nests.size())) {
        Log::error("QuestManager.UpdateNest: expected a nest index 0.." + std::to_string(static_cast<int>(Nests.size()) - 1) + ", got " +
                   std::to_string(x) + "; the nests are unchanged");
        return;
    }
    for (const Ref<SceneObject>& nest : Nests) LevelObjects::show(nest, false);
    LevelObjects::show(Nests[static_cast<std::size_t>(x)], true);
}

void QuestManager::Pause() {
    LevelObjects::show(pausePanel, true);
    showGameButtons(false);
    showMap(false);
    showAttackButton(false);
    if (pauseBtn) pauseBtn->interactable = false;
    if (resumeBtn) resumeBtn->interactable = true;
    Time::setTimeScale(0);
}

void QuestManager::Resume() {
    Time::setTimeScale(1);
    showGameButtons(true);
    showMap(true);
    if (pauseBtn) pauseBtn->interactable = true;
    LevelObjects::show(pausePanel, false);
    showAttackButton(true);
}

void QuestManager::SlideInOutQuestPanel() {
    const SceneObject* panel = need(QuestPanel, *this, "QuestPanel");
    Animator* animator = panel ? panel->getComponent<Animator>() : nullptr;
    if (!animator) {
        if (panel) reportFault(*this, "QuestPanel", "has no Animator to slide it");
        return;
    }
    animator->SetBool("open", !animator->GetBool("open"));
}

// Neither the lost tag nor the stopped time is undone here, so whatever settles the offer has to
// restore the time scale and call TagPlayer(true).
void QuestManager::OpenRevive() {
    EventOpenRevive.invoke();
    TagPlayer(false);
    Time::setTimeScale(0);
    Trace::narrate("Revive offered");
}

void QuestManager::GoToShop() {
    TagPlayer(false);
    EventGoToShop.invoke();
}

void QuestManager::TagPlayer(bool tag) {
    SceneObject* bird = Player.get();
    if (!bird) return;
    if (tag) {
        bird->setTag("Player");
        return;
    }
    bird->setTag("Untagged");
    // Changing the tag does not by itself clear a target a creature already holds, so those tagged
    // "Respawn" are told to drop theirs; ones without NpcAi are skipped.
    for (SceneObject* creature : Engine::current().findAllWithTag("Respawn"))
        if (NpcAi* ai = creature->getComponent<NpcAi>()) ai->ClearTarget();
}

// Stops time only after x seconds, leaving the pause panel time to move in. If the panel was
// closed meanwhile, time keeps running.
Routine QuestManager::waitForAnimation(float x) {
    co_await WaitSeconds{x};
    if (LevelObjects::isShown(pausePanel)) {
        if (resumeBtn) resumeBtn->interactable = true;
        Time::setTimeScale(0);
    }
}

Routine QuestManager::pauseToResume() {
    co_await WaitSeconds{1.5};
    if (pauseBtn) pauseBtn->interactable = true;
    LevelObjects::show(pausePanel, false);
}

// Handlers are plain calls, so this function and the next start the routines; Register binds them
// under the routines' own names.
void QuestManager::startWaitForAnimation(float x) { StartRoutine(waitForAnimation(x)); }

void QuestManager::startPauseToResume() { StartRoutine(pauseToResume()); }

void QuestManager::showGameButtons(bool shown) { LevelObjects::show(GameBtns, shown); }

// Switches the Canvas component, not its object, so the map's object stays active.
void QuestManager::showMap(bool shown) {
    if (Canvas* map = mapPnl.get()) map->setEnabled(shown);
}

void QuestManager::showAttackButton(bool shown) {
    PlayerSpecialAttack* special = Player ? Player->getComponent<PlayerSpecialAttack>() : nullptr;
    if (special && special->AttackBtn) special->AttackBtn->object().setActive(shown);
}

void QuestManager::setMainCamera(bool mainOn) {
    if (GamePlay* g = game.get()) {
        LevelObjects::show(g->mainCam, mainOn);
        LevelObjects::show(g->EatCam, !mainOn);
    }
}

void QuestManager::spawnWinParticles() {
    const SceneObject* effect = WinParticles.get();
    const SceneObject* bird = ActivePlayer.get();
    if (!effect || !bird) return;
    Engine& engine = this->engine();
    // The copy keeps the template's rotation and is destroyed after 1.5 seconds, so finished
    // effects do not pile up in the scene.
    engine.destroy(engine.instantiate(*effect, bird->position(), effect->rotation()), 1.5f);
}

void QuestManager::Register() {
    // The strings are the names these members are known by outside the class, so renaming one
    // breaks content that uses it. required() marks the field added just before it, which is what
    // reportMissingReferences looks for.
    TypeRegistry::instance()
        .add<QuestManager>("QuestManager")
        .field("Quest", &QuestManager::Quest)
        .field("QuestObjective", &QuestManager::QuestObjective)
        .field("EnemyInLevel", &QuestManager::EnemyInLevel)
        .field("CheckPointsInLevel", &QuestManager::CheckPointsInLevel)
        .field("KillsInLevel", &QuestManager::KillsInLevel)
        .field("EatsInLevel", &QuestManager::EatsInLevel)
        .field("DropsInLevel", &QuestManager::DropsInLevel)
        .field("Player", &QuestManager::Player)
        .required()
        .field("Home", &QuestManager::Home)
        .field("Nests", &QuestManager::Nests)
        .field("Mate", &QuestManager::Mate)
        .field("Pack", &QuestManager::Pack)
        .field("SuccessPanel", &QuestManager::SuccessPanel)
        .required()
        .field("QuestEndPanel", &QuestManager::QuestEndPanel)
        .required()
        .field("FailurePanel", &QuestManager::FailurePanel)
        .required()
        .field("RevivePnl", &QuestManager::RevivePnl)
        .required()
        .field("InstructionPanel", &QuestManager::InstructionPanel)
        .required()
        .field("QuestPanel", &QuestManager::QuestPanel)
        .field("tutorial_Pnl", &QuestManager::tutorial_Pnl)
        .field("pausePanel", &QuestManager::pausePanel)
        .field("GameBtns", &QuestManager::GameBtns)
        .required()
        .field("WinParticles", &QuestManager::WinParticles)
        .field("mapPnl", &QuestManager::mapPnl)
        .required()
        .field("InstructionalDiscription", &QuestManager::InstructionalDiscription)
        .field("scoreOnSuccess", &QuestManager::scoreOnSuccess)
        .required()
        .field("CurrentScore", &QuestManager::CurrentScore)
        .required()
        .field("pauseBtn", &QuestManager::pauseBtn)
        .required()
        .field("resumeBtn", &QuestManager::resumeBtn)
        .field("nextLevelBtn", &QuestManager::nextLevelBtn)
        .field("EventGoToShop", &QuestManager::EventGoToShop)
        .field("EventOpenRevive", &QuestManager::EventOpenRevive)
        .state("currentQuest", &QuestManager::currentQuest)
        .state("enemyDead", &QuestManager::enemyDead)
        .state("temp", &QuestManager::temp)
        .state("isCompleted", &QuestManager::isCompleted)
        .state("currentScore", &QuestManager::currentScore)
        .state("TotalScore", &QuestManager::TotalScore)
        .state("ActivePlayer", &QuestManager::ActivePlayer)
        .state("game", &QuestManager::game)
        .staticField("ins", &QuestManager::ins)
        .handler("StartGame", &QuestManager::StartGame)
        .handler("CheckLevelProgress", &QuestManager::CheckLevelProgress)
        .handler("QuestCompleted", &QuestManager::QuestCompleted)
        .handler("QuestFail", &QuestManager::QuestFail)
        .handler("UpdateScore", &QuestManager::UpdateScore)
        .handler("saveData", &QuestManager::saveData)
        .handler("showGameButtons", &QuestManager::showGameButtons)
        .handler("showMap", &QuestManager::showMap)
        .handler("showAttackButton", &QuestManager::showAttackButton)
        .handler("SetData", &QuestManager::SetData)
        .handler("NextQuest", &QuestManager::NextQuest)
        .handler("RetryQuest", &QuestManager::RetryQuest)
        .handler("GotoHome", &QuestManager::GotoHome)
        .handler("UpdateNest", &QuestManager::UpdateNest)
        .handler("Pause", &QuestManager::Pause)
        .handler("Resume", &QuestManager::Resume)
        .handler("SlideInOutQuestPanel", &QuestManager::SlideInOutQuestPanel)
        .handler("OpenRevive", &QuestManager::OpenRevive)
        .handler("GoToShop", &QuestManager::GoToShop)
        .handler("TagPlayer", &QuestManager::TagPlayer)
        .handler("waitForAnimation", &QuestManager::startWaitForAnimation)
        .handler("pauseToResume", &QuestManager::startPauseToResume);
}

}  // namespace talon
