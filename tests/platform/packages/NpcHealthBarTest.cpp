// A creature's health bar: shown on a hit, faded out after a while or when asked.
#include "CreatureScene.h"

#include "platform/packages/NpcHealthBar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace talon::test {
namespace {

// Shows and fades a bar built from a background and a child fill image, and compares their alpha
// and the object's active state at chosen times. The bar starts inactive; `Show` activates it and
// sets the fill, then it stays up for 2 s and fades for 1 s before it is hidden. The alphas that
// the images had before the fade must come back for the next showing.
class NpcHealthBarTest : public CreatureScene {
protected:
    NpcHealthBarTest() {
        SceneObject& object = engine.createObject("Bar");
        object.addComponent<Canvas>();
        back = &object.addComponent<UiImage>();
        // Not 1, so that restoring the alpha to a fixed full value instead of the original one
        // would be noticed.
        back->color.a = 0.8f;
        SceneObject& fillObject = engine.createObject("Fill");
        fillObject.setParent(&object);
        fill = &fillObject.addComponent<UiImage>();
        bar = &object.addComponent<NpcHealthBar>();
        bar->fill = fill;
        bar->visibleSeconds = 2;
        bar->fadeSeconds = 1;
        object.setActive(false);
    }
    UiImage* back = nullptr;
    UiImage* fill = nullptr;
    NpcHealthBar* bar = nullptr;
};

TEST_F(NpcHealthBarTest, ABarShownByAHitFadesAfterItsVisibleTimeAndComesBackWhole) {
    bar->Show(0.25f);
    EXPECT_TRUE(bar->isShowing());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    run(1.9f);
    EXPECT_TRUE(bar->isShowing());
    // 2.5 s after the hit, about halfway through the fade from 2 to 3 s. The next 0.6 s take it
    // past the end.
    run(0.6f);
    EXPECT_TRUE(bar->isFading());
    EXPECT_GT(back->color.a, 0.2f);
    EXPECT_LT(back->color.a, 0.7f);
    EXPECT_LT(fill->color.a, 1);
    run(0.6f);
    EXPECT_FALSE(bar->object().activeSelf());
    EXPECT_FLOAT_EQ(back->color.a, 0.8f);
    EXPECT_FLOAT_EQ(fill->color.a, 1);
}

TEST_F(NpcHealthBarTest, ANewHitDuringTheFadeShowsTheBarWholeAgain) {
    bar->Show(1);
    bar->FadeOut();
    run(0.5f);
    ASSERT_LT(back->color.a, 0.8f);
    // Half the fade is still to run here. The new hit must cancel it, restore the alpha at once
    // and start a fresh 2 s, so the bar is still up 1.5 s later.
    bar->Show(0.5f);
    EXPECT_TRUE(bar->isShowing());
    EXPECT_FLOAT_EQ(back->color.a, 0.8f);
    run(1.5f);
    EXPECT_TRUE(bar->object().activeSelf());
}

// Asking for a fade must not activate a hidden bar or leave it marked as fading.
TEST_F(NpcHealthBarTest, AHiddenBarHasNothingToFade) {
    bar->FadeOut();
    EXPECT_FALSE(bar->isFading());
    EXPECT_FALSE(bar->object().activeSelf());
}

}  // namespace
}  // namespace talon::test
