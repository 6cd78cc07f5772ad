// Bodies and markers: a dropped body settles on the ground and not on the bird or a creature,
// the target marker toggles and faces the camera, the food reacts in the first quest, and the
// per-quest spawn records read from content.
#include "CreatureLevel.h"

#include "platform/anim/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "quest/EnemyPickedCheck.h"
#include "quest/EnemyTarget.h"
#include "quest/PlayerQuestDataC.h"

#include <glm/geometric.hpp>

namespace talon::test {
namespace {

using PreyTest = CreatureLevel;

struct DropCase {
    const char* under;  ///< tag of a solid the body falls past ("" for none)
    float checkOffset;  ///< the body's groundedCheckOffset
    float checkDistance;  ///< and groundCheckDistance
    float pivotAbove = 0.25f;  ///< how far the body's position is above the bottom of its box
    float from = 6;  ///< the height it falls from
};

class DroppedBodies : public PreyTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedBodies, ADroppedBodySettlesOnTheGroundBelow) {
    play(0);
    SceneObject& body = Engine::current().createObject("Carcass");
    body.setTag("Dead");
    body.setPosition(Vec3(-20, GetParam().from, 0));
    auto& shape = body.addComponent<BoxCollider>();
    shape.setSize(Vec3(0.5f));
    shape.setCenter(Vec3(0, 0.25f - GetParam().pivotAbove, 0));
    auto& rigid = body.addComponent<Rigidbody>();
    auto& check = body.addComponent<EnemyPickedCheck>();
    check.groundedCheckOffset = GetParam().checkOffset;
    check.groundCheckDistance = GetParam().checkDistance;
    check.Dropped = true;
    if (*GetParam().under) {
        // Something the body falls past (it does not collide with it) but its ray meets.
        SceneObject& past = box("Past", GetParam().under, Vec3(-20, 3, 0), Vec3(2, 0.5f, 2));
        past.addComponent<Rigidbody>().setIsKinematic(true);
        Physics::IgnoreCollision(shape, *past.getComponent<BoxCollider>());
    }
    const float took = runUntil([&] { return !check.Dropped; }, 5);
    EXPECT_FALSE(check.Dropped);
    EXPECT_TRUE(rigid.isKinematic());
    // Resting on the ground, below the thing it fell past: the bottom of its box is on it.
    EXPECT_NEAR(body.position().y, GetParam().pivotAbove, 1e-3f) << "settled after " << took << " s";
    const Vec3 rest = body.position();
    run(1);
    EXPECT_EQ(body.position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Falls, DroppedBodies,
                         ::testing::Values(DropCase{"", 0.25f, 0.75f}, DropCase{"Player", 0.25f, 0.75f}, DropCase{"Respawn", 0.25f, 0.75f},
                                           // The ray starts above the body's own box: the box is not the ground.
                                           DropCase{"", 0.6f, 1.0f},
                                           // The shipped creatures: the pivot at the bottom of the box, the ray
                                           // reaching half a metre below it; dropped low, or high above the ground.
                                           DropCase{"", 0.25f, 0.75f, 0, 1.5f}, DropCase{"", 0.25f, 0.75f, 0, 12}));

TEST_F(PreyTest, PickingABodyUpHidesItsPromptAndLettingGoShowsIt) {
    play(0);
    auto& check = *object("Creatures/Wolf").getComponent<EnemyPickedCheck>();
    check.Picked(true);
    EXPECT_FALSE(shown("Creatures/Wolf/Prompt"));
    check.Picked(false);
    EXPECT_TRUE(shown("Creatures/Wolf/Prompt"));
}

TEST_F(PreyTest, EnableTargetTwiceRestoresTheMarkerAndTheTwoCallsDisagree) {
    play(0);
    auto& marker = *object("Creatures/Wolf").getComponent<EnemyTarget>();
    const bool shownBefore = shown("Creatures/Wolf/TargetIcon");
    const bool first = marker.EnableTarget();
    EXPECT_NE(shown("Creatures/Wolf/TargetIcon"), shownBefore);
    const bool second = marker.EnableTarget();
    EXPECT_NE(first, second);
    EXPECT_EQ(shown("Creatures/Wolf/TargetIcon"), shownBefore);
    EXPECT_EQ(marker.ActiveTarget, second);
}

TEST_F(PreyTest, AnActiveMarkerFacesTheMainCamera) {
    play(0);
    auto& marker = *object("Creatures/Wolf").getComponent<EnemyTarget>();
    SceneObject& icon = object("Creatures/Wolf/TargetIcon");
    ASSERT_TRUE(marker.EnableTarget());
    frame();
    const Vec3 toCamera = glm::normalize(Camera::main()->object().position() - icon.position());
    EXPECT_NEAR(glm::dot(icon.forward(), toCamera), 1, 1e-4f);
}

class FoodQuests : public PreyTest, public ::testing::WithParamInterface<int> {};

TEST_P(FoodQuests, TheFoodPlaysItsClipWhenTheBirdComesNearOnlyInTheFirstQuest) {
    play(GetParam());
    moveBird(object("Kangaroo").position() + Vec3(2, 0, 0));
    EXPECT_EQ(object("Kangaroo").getComponent<Animation>()->currentClip(), GetParam() == 0 ? "Kang|IdleB" : "");
}

INSTANTIATE_TEST_SUITE_P(Quests, FoodQuests, ::testing::Values(0, 3));

TEST_F(PreyTest, QuestSpawnRecordsAreThreeEmptyOnesUnlessTheContentGivesThem) {
    start(0);
    const auto& plain = object("QuestData").getComponent<PlayerQuestDataC>()->MyQuest;
    ASSERT_EQ(plain.size(), 3u);
    for (const QuestSetting& s : plain) EXPECT_EQ(s.StopSpawing + s.SpawnTime, 0);
    const auto& set = object("QuestDataSet").getComponent<PlayerQuestDataC>()->MyQuest;
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].StopSpawing, 3);
    EXPECT_EQ(set[0].SpawnTime, 15);
    EXPECT_EQ(set[1].StopSpawing, 0);
    EXPECT_EQ(set[1].SpawnTime, 30);
}

TEST_F(PreyTest, AnUnknownMemberOfASpawnRecordIsAnErrorThatNamesIt) {
    struct NoReferences : ReadContext {
        SceneObject* findObject(std::string_view) override { return nullptr; }
        std::shared_ptr<void> findAsset(std::string_view, std::string_view) override { return nullptr; }
    } ctx;
    QuestSetting kept{4, 20};
    try {
        FieldCodec<QuestSetting>::read(kept, Json{{"StopSpawning", 3}}, ctx);
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.where, "/StopSpawning");
    }
    try {
        FieldCodec<QuestSetting>::read(kept, Json{{"SpawnTime", "soon"}}, ctx);
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.where, "/SpawnTime");
    }
    EXPECT_EQ(kept.StopSpawing, 4);
    EXPECT_EQ(kept.SpawnTime, 20);
}

}  // namespace
}  // namespace talon::test
