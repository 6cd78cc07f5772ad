// The bird end to end through the `talon` command on the fixture content: a flight by input
// alone, and a special attack that kills a marked creature and spends a charge.
#include "tests/support/TalonRun.h"

#include <cmath>
#include <string>
#include <vector>

namespace talon::test {
namespace {

using nlohmann::json;
using testing_support::TalonRun;

/// x, y, z of an inspected position.
struct Point {
    double x, y, z;
    // Reads by index, so the inspected position must be an array of three numbers; nlohmann throws
    // when a value such as null is indexed this way.
    explicit Point(const json& p) : x(p[0]), y(p[1]), z(p[2]) {}
};

// The heading is measured from +Z towards +X: a move along +Z gives 0 and one along +X gives 90.
// Results run from -180 to 180, so subtracting two headings gives the turn only if it does not
// cross that seam.
double headingDegrees(const Point& from, const Point& to) { return std::atan2(to.x - from.x, to.z - from.z) * 180 / M_PI; }

TEST(PlayerScenarioTest, InputAloneWalksTakesOffFliesTurnsClimbsDivesAndLandsOnLowGround) {
    TalonRun talon;
    ASSERT_EQ(talon.runFixture("player", "flight.json"), 0) << talon.stderrText();
    const auto inspects = talon.inspections();
    // The scenario's inspections are told apart by position: 0 at rest, 1 walked, 2 hovering, 3
    // and 4 flying straight, 5 and 6 after the turn, 7 climbed, 8 landed. An inspection added to
    // the script shifts the indices here.
    ASSERT_EQ(inspects.size(), 9u);
    // The query is looked up as a key in a const json object, where nlohmann needs the key to be
    // present, so its text must match the scenario's own query.
    auto at = [&](std::size_t i, const char* query) { return inspects[i][query]; };
    const char* grounded = "@BaldEagleCharacterScript#BaldEagleCharacterScript.isGrounded";
    const char* flying = "@BaldEagleCharacterScript#BaldEagleCharacterScript.isFlying";

    const Point rest(at(0, "Bird:position"));
    EXPECT_EQ(at(0, grounded), true);
    const Point walked(at(1, "Bird:position"));
    EXPECT_NEAR(walked.z - rest.z, 1.0, 0.15) << "a second of walking";
    EXPECT_NEAR(walked.y, rest.y, 0.05);

    const Point hovering(at(2, "Bird:position"));
    EXPECT_EQ(at(2, "Bird#Animator.state"), "Hover");
    EXPECT_EQ(at(2, flying), true);
    EXPECT_EQ(at(2, "@BaldEagleCharacterScript#BaldEagleCharacterScript.soaring"), false);
    const char* takeOff = "Canvas/Flight/TakeOffBtn:active";
    EXPECT_EQ(at(0, takeOff), true);
    EXPECT_EQ(at(2, takeOff), false) << "the take-off button is hidden in the air";
    EXPECT_GT(hovering.y, rest.y + 5);

    const Point a(at(3, "Bird:position")), b(at(4, "Bird:position")), c(at(5, "Bird:position")), d(at(6, "Bird:position"));
    EXPECT_NEAR(b.z - a.z, 2.7, 0.3) << "flying forward, near full speed";
    // Two positions make one course, so four are needed: a to b before the turn and c to d after
    // it. 50 degrees in two seconds is a turn rate of about 25 degrees a second.
    EXPECT_NEAR(headingDegrees(c, d) - headingDegrees(a, b), 50, 4) << "two seconds of full turn";
    const Point climbed(at(7, "Bird:position"));
    EXPECT_GT(climbed.y, d.y + 1.5);

    const Point landed(at(8, "Bird:position"));
    EXPECT_EQ(at(8, grounded), true);
    EXPECT_EQ(at(8, flying), false);
    EXPECT_NEAR(landed.y, -19.75, 0.05) << "on the low ground beyond the plateau";
    EXPECT_EQ(at(8, takeOff), true) << "and shown again on the ground";
}

TEST(PlayerScenarioTest, ASpecialAttackKillsTheTouchedCreatureWithAHundredAndSpendsOneCharge) {
    TalonRun talon;
    ASSERT_EQ(talon.runFixture("player", "special-attack.json"), 0) << talon.stderrText();
    const auto inspects = talon.inspections();
    // The three moments are the attack armed with the wolf marked, the dive under its own camera,
    // and the end.
    ASSERT_EQ(inspects.size(), 3u);
    EXPECT_EQ(inspects[0]["@PlayerSpecialAttack#PlayerSpecialAttack.ActiveAttack"], true);
    EXPECT_EQ(inspects[0]["Creatures/Wolf/Marker:active"], true);
    EXPECT_EQ(inspects[1]["@PlayerSpecialAttack#PlayerSpecialAttack.Attack"], true);
    EXPECT_EQ(inspects[1]["DiveCam:active"], true);
    EXPECT_EQ(inspects[1]["MainCam:active"], false);

    const json& end = inspects[2];
    EXPECT_EQ(end["Creatures/Wolf#NpcAi.health"], 0);
    EXPECT_EQ(end["Creatures/Wolf#NpcAi.dead"], true);
    EXPECT_EQ(end["Creatures/Wolf:tag"], "Dead");
    EXPECT_EQ(end["pref:int:Attack"], 1);
    EXPECT_EQ(end["@PlayerSpecialAttack#PlayerSpecialAttack.remainaingAttacks"], 1);
    EXPECT_EQ(end["timescale"], 1.0);
    EXPECT_EQ(end["MainCam:active"], true);
    EXPECT_EQ(end["Canvas/SuccessPanel:active"], true) << "the quest asked for one kill";
    bool killPaid = false;
    // Other coin changes may be recorded too, so the test looks for one of 150 anywhere among
    // them.
    for (auto& c : talon.records("coins")) killPaid = killPaid || c["change"] == 150;
    EXPECT_TRUE(killPaid) << "the kill was counted";

    const auto scales = talon.records("timescale");
    ASSERT_GE(scales.size(), 2u);
    EXPECT_EQ(scales[0]["value"], 0.5);
    EXPECT_EQ(scales[1]["value"], 1.0);
    // The record's "t" does not slow down with the game: 1.5 s at a scale of 0.5 takes 1.5 / 0.5 =
    // 3.0 s.
    EXPECT_NEAR(scales[1]["t"].get<double>() - scales[0]["t"].get<double>(), 3.0, 0.08) << "1.5 s of game time at half speed";

    std::vector<int> stored;
    for (auto& p : talon.records("pref"))
        if (p["key"] == "Attack") stored.push_back(p["value"].get<int>());
    // The whole list of writes is compared, so a charge spent twice would show as an extra entry
    // even if the final value were right.
    EXPECT_EQ(stored, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace talon::test
