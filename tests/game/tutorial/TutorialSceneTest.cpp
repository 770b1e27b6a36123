/*
 * Checks the tutorial scene right after loading, before any gate is crossed: the hero already runs
 * at full speed, step 0 has no page yet, and its gate stands open.
 */
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

TEST_F(TutorialTest, SceneStartsAtStepZeroRunningWithTheNextButtonShown) {
    Load();
    EXPECT_TRUE(rec().tutorialActive);
    EXPECT_EQ(tm().currentTutorialStep, 0);
    EXPECT_EQ(gui().currentTutorialPage, -1);
    EXPECT_TRUE(tm().allowNextStep);
    EXPECT_GT(heroPos().x, 0.5f) << "the hero runs from the first frame";
    EXPECT_TRUE(Shown(gui().nextButton));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    TakePicture("tutorial_start.png");
}

}  // namespace
}  // namespace velkor::test
