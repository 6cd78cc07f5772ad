// The seller's talk button for a grounded bird, and the interaction prompt that shows its label
// to the bird and shuts every other collider out of its zone.
#include "CreatureLevel.h"

#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "quest/Seller.h"

#include <glm/geometric.hpp>

namespace talon::test {
namespace {

// The three spots lie apart on purpose: kAway is about 29 units from kSeller and equally far from
// kPrompt, so one move there takes the bird out of whichever zone it was in.
constexpr Vec3 kSeller{40, 0, 0};
constexpr Vec3 kPrompt{0, 0, 40};
constexpr Vec3 kAway{15, 0, 15};

class SellerPromptTest : public CreatureLevel {
protected:
    Seller& seller() { return *object("Trader").getComponent<Seller>(); }
    bool talk() { return shown("Canvas/Trader/Talk"); }
    bool label() { return shown("Stone/Prompt/Label"); }
    SphereCollider& zone() { return *object("Stone/Prompt").getComponent<SphereCollider>(); }
};

TEST_F(SellerPromptTest, ABirdThatFliesInGetsNoOfferUntilItComesBackOnTheGround) {
    play(0);
    EXPECT_EQ(seller().Player.get(), &bird());
    // The order matters: the bird is marked as flying before it moves, so it is airborne at the
    // moment it enters the zone.
    flight().isGrounded = false;
    moveBird(kSeller);
    EXPECT_FALSE(talk());
    flight().isGrounded = true;
    // Landing inside the zone is not enough. Half a second of frames gives a late offer time to
    // appear, and only leaving and entering again on the ground brings the button.
    run(0.5f);
    EXPECT_FALSE(talk());
    EXPECT_EQ(gp().Seller.get(), nullptr);
    moveBird(kAway);
    moveBird(kSeller);
    EXPECT_TRUE(talk());
    EXPECT_EQ(gp().Seller.get(), &object("Trader"));
    moveBird(kAway);
    EXPECT_FALSE(talk());
}

TEST_F(SellerPromptTest, APurchaseHidesTheButtonAtOnceAndItNeverReturns) {
    play(0, 600);
    moveBird(kSeller);
    ASSERT_TRUE(talk());
    gp().OpenToBuy();
    gp().BuyGemsWithCoins();
    EXPECT_TRUE(seller().Sold);
    // The purchase is expected to take 250 of the 600 passed to play. The second buy below must
    // leave 350 as it is.
    EXPECT_EQ(coins(), 350);
    EXPECT_FALSE(talk()) << "the bird still in the zone cannot buy again";
    gp().BuyGemsWithCoins();
    EXPECT_EQ(coins(), 350) << "a sold seller takes no more coins";
    run(0.5f);
    EXPECT_FALSE(talk());
    moveBird(kAway);
    moveBird(kSeller);
    EXPECT_FALSE(talk());
}

TEST_F(SellerPromptTest, ThePromptShowsItsLabelToTheBirdParallelToTheScreen) {
    play(0);
    EXPECT_FALSE(label());
    moveBird(kPrompt + Vec3(1, 0, 0));
    EXPECT_TRUE(label());
    SceneObject& camera = Camera::main()->object();
    // The camera turns while the bird stays inside, so the label has to follow it. Equal forward
    // vectors alone would still allow a roll, hence the second check on up.
    camera.setRotation(fromEuler(Vec3(20, 70, 0)));
    run(0.1f);
    EXPECT_NEAR(glm::dot(object("Stone/Prompt/Label").forward(), camera.forward()), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(object("Stone/Prompt/Label").up(), camera.up()), 1, 1e-4f);
    moveBird(kAway);
    EXPECT_FALSE(label());
}

TEST_F(SellerPromptTest, ACreatureWalkingThroughThePromptIsIgnoredFromItsFirstStepInside) {
    play(0);
    // The deer starts 5 units from the prompt's centre, where the pair must still collide
    // normally. One frame at 1 unit must be enough for the prompt to ignore it.
    SceneObject& deer = box("Deer", "Respawn", kPrompt + Vec3(5, 0, 0), Vec3(1));
    deer.addComponent<Rigidbody>().setIsKinematic(true);
    frame();
    auto& body = *deer.getComponent<BoxCollider>();
    EXPECT_FALSE(Physics::GetIgnoreCollision(zone(), body));
    deer.setPosition(kPrompt + Vec3(1, 0, 0));
    frame();
    EXPECT_TRUE(Physics::GetIgnoreCollision(zone(), body));
    EXPECT_FALSE(label());
}

TEST_F(SellerPromptTest, ABirdStayingWhileTheLabelIsHiddenElsewhereIsIgnoredForGood) {
    play(0);
    moveBird(kPrompt);
    ASSERT_TRUE(label());
    // The label is switched off from outside while the bird remains in the zone. The next frame
    // must make the prompt ignore the bird's collider, so the later return cannot show the label.
    object("Stone/Prompt/Label").setActive(false);
    frame();
    auto& birdZone = *bird().getComponent<SphereCollider>();
    EXPECT_TRUE(Physics::GetIgnoreCollision(zone(), birdZone));
    moveBird(kAway);
    moveBird(kPrompt);
    EXPECT_FALSE(label());
}

}  // namespace
}  // namespace talon::test
