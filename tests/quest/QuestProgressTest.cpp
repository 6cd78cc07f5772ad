// Saved state and quest progress: briefing, start, the progress check, completion, failure,
// coins and navigation, on the fixture level's quest table.
#include "LevelFixture.h"

#include "platform/core/Clock.h"
#include "platform/storage/CurrencyStore.h"
#include "player/PlayerHealth.h"

namespace talon::test {

// The quest number is left unwritten here, because start() stores one only when it is not 0, so
// the level has to fall back to quest 0 by itself.
TEST_F(LevelTest, AnEmptyStoreStartsQuestZeroWithTheTutorialAndNoNest) {
    EXPECT_EQ(Prefs::getInt("currentQuest"), 0);
    EXPECT_EQ(Prefs::getInt("Policy", 1), 1);
    start();
    EXPECT_EQ(qm().currentQuest, 0);
    EXPECT_TRUE(shown("Canvas/InstructionPanel"));
    EXPECT_EQ(object("Canvas/InstructionPanel/Objective").getComponent<Text>()->text, "Objective of quest 0");
    EXPECT_FALSE(shown("Bird/MainCam"));
    EXPECT_TRUE(shown("Bird/EatCam"));
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    EXPECT_FALSE(object("Canvas/Map").getComponent<Canvas>()->enabled());
    // No position has been saved in this store, so SetData puts the bird at a default spot. The
    // save and restore round trip has its own test further down.
    qm().SetData();
    const Vec3 p = bird().position();
    EXPECT_FLOAT_EQ(p.x, 525.8f);
    EXPECT_FLOAT_EQ(p.y, 20.63f);
    EXPECT_FLOAT_EQ(p.z, 523.0f);
    qm().StartGame();
    EXPECT_TRUE(shown("Canvas/TutorialPnl"));
    EXPECT_FALSE(shown("World/Home"));
    EXPECT_FALSE(shown("World/Nests/NestA"));
    EXPECT_TRUE(shown("Canvas/GameBtns"));
    EXPECT_TRUE(shown("Canvas/AttackBtn"));
    EXPECT_TRUE(shown("Quests/Q0"));
    EXPECT_TRUE(object("Canvas/PauseBtn").getComponent<Button>()->interactable);
    EXPECT_TRUE(narration.size() >= 1 && narration[0] == "Quest 0: Objective of quest 0");
}

// start() stops at the briefing, which separates the two steps: the pose is already applied when
// the level loads, while the quest's enemies stay inactive until StartGame.
TEST_F(LevelTest, TheBirdStartsAtTheQuestsStartPoseAndItsEnemiesWakeAtStart) {
    start(1);
    EXPECT_EQ(bird().position(), Vec3(0, 0, -10));
    EXPECT_FALSE(shown("Creatures/QuestWolf"));
    qm().StartGame();
    EXPECT_TRUE(shown("Creatures/QuestWolf"));
}

TEST_F(LevelTest, AllZeroTargetsCompleteAtTheFirstCounterChangeNotAtStart) {
    play(0, 100);
    // Zero targets are met from the first moment, yet three seconds pass without completion:
    // progress is tested when a counter changes, not on each frame.
    run(3);
    EXPECT_FALSE(shown("Canvas/SuccessPanel"));
    EXPECT_FALSE(qm().temp);
    countCheckpoint();
    EXPECT_TRUE(qm().temp);
    EXPECT_FALSE(shown("Quests/Q0"));
    // temp flips inside the count call, but the panel comes about 1.5 s later. 1.4 s is just short
    // of that and a further 0.2 s is just past it.
    run(1.4f);
    EXPECT_FALSE(shown("Canvas/SuccessPanel"));
    run(0.2f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
    // The 100 coins from the start plus a reward of 250 make 350. currentScore holds the 250 of
    // this run alone, while TotalScore mirrors the whole balance.
    EXPECT_EQ(coins(), 350);
    EXPECT_EQ(qm().TotalScore, 350);
    EXPECT_EQ(qm().currentScore, 250);
    EXPECT_EQ(object("Canvas/RunScore").getComponent<Text>()->text, "250");
    EXPECT_EQ(object("Canvas/CoinLabel").getComponent<Text>()->text, "350");
    // The counter stood at 1 after countCheckpoint(). It is static, so a count left over from this
    // quest would carry into the next one.
    EXPECT_EQ(GamePlay::CheckPoint, 0);
    EXPECT_TRUE(object("Canvas/SuccessPanel/NextBtn").getComponent<Button>()->interactable);
    EXPECT_FALSE(object("Canvas/PauseBtn").getComponent<Button>()->interactable);
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back(), (nlohmann::json{{"event", "level_success"}, {"params", {{"level_name", "Level0"}}}}));
}

TEST_F(LevelTest, CountersPastTheirTargetsCountAsMetAndTheOrderOfTestsHolds) {
    play(0);
    qm().CheckPointsInLevel[0] = 1;
    qm().EatsInLevel[0] = 2;
    // Three meals against a target of two: a test for equality would hold at the second meal and
    // fail at the third. Raising EatCount directly skips count(), so the progress check has to be
    // called by hand.
    for (int meal = 0; meal < 3; ++meal) {
        GamePlay::EatCount += 1;
        qm().CheckLevelProgress();
    }
    // The meals are met but the checkpoint target of 1 is not, so completion waits for the count
    // below.
    EXPECT_FALSE(qm().temp);
    countCheckpoint();
    EXPECT_TRUE(qm().temp);
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
}

TEST_F(LevelTest, NoCompletionWhileTheRevivePanelIsUpOnlyAtTheNextChangeAfterIt) {
    play(0);
    qm().OpenRevive();
    ASSERT_TRUE(shown("Canvas/RevivePnl"));
    // The checkpoint is counted but the check does not complete the quest while the panel is up,
    // and nothing is queued for later: two seconds after the panel closes there is still no
    // success. The next count triggers it.
    countCheckpoint();
    EXPECT_FALSE(qm().temp);
    object("Canvas/RevivePnl").setActive(false);
    // The panel is closed by hand rather than through the game, so the time scale is set here too,
    // to let the following run pass at normal speed.
    Time::setTimeScale(1);
    run(2);
    EXPECT_FALSE(shown("Canvas/SuccessPanel"));
    countCheckpoint();
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
}

TEST_F(LevelTest, ACheckDuringTheBriefingOrAfterFailureCompletesNothing) {
    start(0);
    countCheckpoint();
    // During the briefing the check still sets temp, but no success panel follows. temp on its own
    // therefore does not prove that a quest was completed.
    EXPECT_TRUE(qm().temp);
    run(2);
    EXPECT_FALSE(shown("Canvas/SuccessPanel"));
    qm().StartGame();
    qm().QuestFail();
    // After QuestFail the same count leaves temp false, although the targets of quest 0 are all
    // zero.
    countCheckpoint();
    EXPECT_FALSE(qm().temp);
}

TEST_F(LevelTest, CompletingQuestThreeStoresThreeAndNextStoresFourAndShowsHomeAndNest) {
    // The stored nest is an index from zero, so 2 selects NestC.
    Prefs::setInt("Nest", 2);
    play(3);
    countCheckpoint();
    run(1.6f);
    // Completion leaves the stored number at 3. Only the click on Next below moves it to 4, which
    // is why leaving from the success panel replays the same quest.
    EXPECT_EQ(Prefs::getInt("currentQuest"), 3);
    EXPECT_TRUE(narration.back().find("Level3") != std::string::npos) << narration.back();
    object("Canvas/SuccessPanel/NextBtn").getComponent<Button>()->Click();
    EXPECT_EQ(Prefs::getInt("currentQuest"), 4);
    // The level loads again during this frame. qm() looks the manager up on each call, so the
    // lines below reach the new one; a reference kept from before the click would not.
    frame();
    EXPECT_EQ(qm().currentQuest, 4);
    EXPECT_FALSE(shown("World/Home"));
    qm().StartGame();
    EXPECT_TRUE(shown("World/Home"));
    EXPECT_TRUE(shown("World/Nests/NestC"));
    EXPECT_FALSE(shown("World/Nests/NestA"));
    EXPECT_FALSE(shown("World/Mate"));
}

TEST_F(LevelTest, LeavingFromTheSuccessPanelReplaysTheSameQuest) {
    play(3);
    countCheckpoint();
    run(1.6f);
    // No Next was clicked, so the reload reads 3 from the store again.
    qm().RetryQuest();
    frame();
    EXPECT_EQ(qm().currentQuest, 3);
    EXPECT_EQ(Engine::current().activeScene()->name(), "GamePlay");
    qm().GotoHome();
    frame();
    EXPECT_EQ(Engine::current().activeScene()->name(), "LoadingBeforeMenu");
}

TEST_F(LevelTest, TheLastQuestPaysAThousandEmptiesTheStoreAndNamesLevelZero) {
    // Both keys are seeded so that their absence after the last quest shows the store was emptied,
    // not that they were never there.
    Prefs::setInt("Tutorial", 1);
    Prefs::setInt("Attack", 4);
    play(lastQuest(), 10);
    countCheckpoint();
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/QuestEndPanel"));
    EXPECT_FALSE(shown("Canvas/SuccessPanel"));
    EXPECT_EQ(coins(), 1010);
    // The quest number is already back at 0 when the narration and the analytics event are made,
    // so both name Level0 and not the quest just finished. The payment is 10 + 1000 = 1010.
    EXPECT_EQ(qm().currentQuest, 0);
    EXPECT_EQ(object("Canvas/RunScore").getComponent<Text>()->text, "1000");
    EXPECT_FALSE(Prefs::hasKey("currentQuest"));
    EXPECT_FALSE(Prefs::hasKey("Tutorial"));
    EXPECT_FALSE(Prefs::hasKey("Attack"));
    // The balance is written back after the clear, so it outlives the run.
    EXPECT_EQ(Prefs::getInt(CurrencyStore::keyOf("coins")), 1010);
    EXPECT_TRUE(narration.back().find("Level0") != std::string::npos) << narration.back();
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back()["event"], "level_success");
    EXPECT_EQ(analytics.back()["params"]["level_name"], "Level0");
    // With the quest and tutorial keys gone, the reload behaves like a first run: quest 0, with
    // the tutorial panel at StartGame.
    qm().RetryQuest();
    frame();
    EXPECT_EQ(qm().currentQuest, 0);
    qm().StartGame();
    EXPECT_TRUE(shown("Canvas/TutorialPnl"));
}

TEST_F(LevelTest, TheCompletionSequenceRestoresTheCamerasAndShutsThePanelsAfterASecond) {
    play(0);
    // Switched on by hand so that the sequence has an open button to shut. shown() reads the
    // object's own flag, so hiding the parent GameBtns would not be enough to pass the check
    // below.
    object("Canvas/GameBtns/PickBtn").setActive(true);
    countCheckpoint();
    EXPECT_FALSE(shown("Bird/MainCam"));
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    run(1.6f);
    EXPECT_NE(Engine::current().findPath("Sparkle"), nullptr);
    // Now 2.6 s after the count, about a second after the success panel: the cameras are back,
    // while the sparkle effect lasts a little longer and is gone by 3.1 s.
    run(1.0f);
    EXPECT_TRUE(shown("Bird/MainCam"));
    EXPECT_FALSE(shown("Bird/EatCam"));
    EXPECT_FALSE(shown("Canvas/GameBtns/PickBtn"));
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    EXPECT_FALSE(gp().Action);
    run(0.5f);
    EXPECT_EQ(Engine::current().findPath("Sparkle"), nullptr);
}

TEST_F(LevelTest, FailureShowsThePanelAndFreezesTimeASecondLater) {
    play(2);
    qm().QuestFail();
    EXPECT_TRUE(shown("Canvas/FailurePanel"));
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    EXPECT_FALSE(shown("Canvas/AttackBtn"));
    EXPECT_FALSE(object("Canvas/PauseBtn").getComponent<Button>()->interactable);
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back(), (nlohmann::json{{"event", "level_fail"}, {"params", {{"level_name", "Level2"}}}}));
    // The freeze falls between 0.9 s and 1.1 s after the failure, so the panel is up while the
    // game still runs for a moment.
    run(0.9f);
    EXPECT_EQ(Time::timeScale(), 1);
    run(0.2f);
    EXPECT_EQ(Time::timeScale(), 0);
    qm().RetryQuest();
    // RetryQuest restores the time scale at once, before any frame runs; otherwise the reloaded
    // level would start frozen.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelTest, ALevelWithoutAnAnalyticsLoggerCompletesAndFailsWithoutEvents) {
    start(0);
    Engine::current().destroy(object("Analytics"));
    frame();
    // Drops what was recorded while the logger still existed, so the loops at the end see only
    // later records. Other analytics events are allowed; just the two level results must be
    // missing.
    analytics.clear();
    qm().StartGame();
    countCheckpoint();
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
    qm().QuestFail();
    EXPECT_TRUE(shown("Canvas/FailurePanel"));
    for (auto& a : analytics) EXPECT_NE(a["event"], "level_success");
    for (auto& a : analytics) EXPECT_NE(a["event"], "level_fail");
}

// Quest 7 adds 14 per call: 100 becomes 114, then 128. The raise builds on the previous value, so
// calling StartGame twice in one level is not neutral, and each call also refills the current
// health, here from 20.
TEST_F(LevelTest, StartGameRaisesTheStartingHealthByTwiceTheQuestEachTime) {
    start(7);
    auto& health = *bird().getComponent<PlayerHealth>();
    qm().StartGame();
    EXPECT_FLOAT_EQ(health.startingHealth, 114);
    EXPECT_FLOAT_EQ(health.currentHealth, 114);
    health.currentHealth = 20;
    qm().StartGame();
    EXPECT_FLOAT_EQ(health.startingHealth, 128);
    EXPECT_FLOAT_EQ(health.currentHealth, 128);
}

// The objects expected in the world for one quest number. The nest has no field of its own because
// it appears together with the home.
struct ShownFromQuest {
    int quest;
    bool home, mate, pack;
};

class WorldByQuest : public LevelTest, public ::testing::WithParamInterface<ShownFromQuest> {};

TEST_P(WorldByQuest, HomeMateAndPackFollowTheQuestNumber) {
    const ShownFromQuest c = GetParam();
    play(c.quest);
    EXPECT_EQ(shown("World/Home"), c.home);
    // No nest is stored, so index 0, NestA, is the one shown.
    EXPECT_EQ(shown("World/Nests/NestA"), c.home);
    EXPECT_EQ(shown("World/Mate"), c.mate);
    EXPECT_EQ(shown("World/Pack"), c.pack);
}

// The cases sit on both sides of each change: home appears at 4 and mate at 5. The pack is no
// simple threshold, being shown at 15, hidden at 26 and shown again at 27.
INSTANTIATE_TEST_SUITE_P(Quests, WorldByQuest,
                         ::testing::Values(ShownFromQuest{3, false, false, false}, ShownFromQuest{4, true, false, false},
                                           ShownFromQuest{5, true, true, false}, ShownFromQuest{15, true, true, true},
                                           ShownFromQuest{26, true, true, false}, ShownFromQuest{27, true, true, true}));

TEST_F(LevelTest, UpdateScoreIsTheOnePathThatRefreshesTheCopyAndTheLabel) {
    play(0, 40);
    // Pays the store directly, so the balance is 100 while the manager's copy stays at 40.
    // UpdateScore then works from the balance: 100 - 10 = 90, not 40 - 10 = 30.
    Currency::increaseFunds("coins", 60);
    EXPECT_EQ(qm().TotalScore, 40);
    qm().UpdateScore(-10);
    EXPECT_EQ(coins(), 90);
    EXPECT_EQ(qm().TotalScore, 90);
    EXPECT_EQ(object("Canvas/CoinLabel").getComponent<Text>()->text, "90");
    EXPECT_EQ(qm().currentScore, 0);
}

TEST_F(LevelTest, CountingPaysTheRunScoreAndTheBalanceAndChecksProgress) {
    play(1, 40);  // quest 1 of the fixture: a meal and a delivery
    // The payments go to both sums: 30 + 50 = 80 for the run, and 40 + 80 = 120 for the balance.
    // The checkpoint and the drop are counted without a payment.
    qm().count(QuestCounter::Kill, 30);
    qm().count(QuestCounter::Eat, 50);
    qm().count(QuestCounter::CheckPoint);
    EXPECT_EQ(qm().enemyDead, 1);
    EXPECT_EQ(GamePlay::EatCount, 1);
    EXPECT_EQ(GamePlay::CheckPoint, 1);
    EXPECT_EQ(qm().currentScore, 80);
    EXPECT_EQ(coins(), 120);
    EXPECT_EQ(object("Canvas/CoinLabel").getComponent<Text>()->text, "120");
    EXPECT_FALSE(qm().temp) << "the delivery is still to come";
    qm().count(QuestCounter::Drop);
    EXPECT_EQ(GamePlay::DropCount, 1);
    EXPECT_TRUE(qm().temp) << "the count that reaches the last target starts the completion";
}

TEST_F(LevelTest, SaveDataStoresQuestAndPositionAndCreditsTheRunScore) {
    play(6, 10);
    // Set directly, so the balance is still 10 until saveData adds the 75.
    qm().currentScore = 75;
    bird().setPosition(Vec3(1.5f, 2.5f, -3.5f));
    qm().saveData();
    EXPECT_EQ(Prefs::getInt("currentQuest"), 6);
    EXPECT_EQ(coins(), 85);
    EXPECT_EQ(qm().TotalScore, 85);
    EXPECT_EQ(object("Canvas/CoinLabel").getComponent<Text>()->text, "85") << "the label follows every change of the balance";
    // Moves the bird away first, so that the position found after SetData can only have come from
    // the store.
    bird().setPosition(Vec3(0));
    qm().SetData();
    EXPECT_EQ(bird().position(), Vec3(1.5f, 2.5f, -3.5f));
}

TEST_F(LevelTest, AStoredQuestOutsideTheTablePlaysQuestZeroAndKeepsTheStoredValue) {
    // 31 lies outside the fixture's table. The level falls back to quest 0 and reports the key
    // with its value, but does not overwrite what was stored.
    start(31);
    EXPECT_EQ(qm().currentQuest, 0);
    EXPECT_EQ(Prefs::getInt("currentQuest"), 31);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("\"currentQuest\" 31"), std::string::npos) << errors[0];
}

TEST_F(LevelTest, AShortPerQuestListIsReportedByNameInsteadOfReadPastItsEnd) {
    play(5);
    // Leaves indices 0 to 2, while quest 5 reads index 5. The missing target counts as not met, so
    // the quest does not complete.
    qm().KillsInLevel.resize(3);
    GamePlay::CheckPoint += 1;
    qm().CheckLevelProgress();
    qm().CheckLevelProgress();
    EXPECT_FALSE(qm().temp);
    int named = 0;
    // Adds 1 for each matching error. Two checks ran above, so a total of 1 shows that the second
    // one stayed silent.
    for (auto& e : errors) named += e.find("KillsInLevel[5] does not exist: the list holds 3 entries") != std::string::npos;
    EXPECT_EQ(named, 1) << "reported once";
}

TEST_F(LevelTest, UpdateNestShowsOnlyTheChosenNestAndRefusesAnIndexOutsideTheList) {
    play(4);
    qm().UpdateNest(1);
    EXPECT_FALSE(shown("World/Nests/NestA"));
    EXPECT_TRUE(shown("World/Nests/NestB"));
    // The valid indices are 0 to 2. A refused index leaves the earlier choice in place instead of
    // hiding all the nests.
    qm().UpdateNest(3);
    EXPECT_TRUE(shown("World/Nests/NestB"));
    EXPECT_FALSE(errors.empty());
}

}  // namespace talon::test
