// The course played as a player would: each page's task done with the hero's own actions and
// the real gates, from the first page to the second dash page.
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

class TutorialPlayTest : public TutorialTest {
  public:
    // Runs until the page opens (the hero reaching its gate), at most `seconds` of real time.
    bool RunToPage(int page, double seconds = 40) {
        for (double t = 0; t < seconds && gui().currentTutorialPage < page; t += kFrame) {
            if (fight) ShootWhatComes();
            tick();
        }
        return gui().currentTutorialPage == page;
    }

    // A player facing the enemies page shoots at what comes; the hero's own rules decide
    // whether a shot leaves.
    void ShootWhatComes() {
        if (SomethingToShootAhead()) hero().Shoot();
    }
    bool fight = false;
};

TEST_F(TutorialPlayTest, ThePagesUpToTheDashesAreDoneByPlaying) {
    Load();
    ASSERT_TRUE(RunToPage(0));
    gui().NextButtonPressed();

    ASSERT_TRUE(RunToPage(1));
    runFor(0.5);
    hero().MoveUp();
    EXPECT_TRUE(tm().allowNextStep) << "jumped";

    ASSERT_TRUE(RunToPage(2));
    runFor(0.5);
    hero().MoveUp();
    runFor(0.3);
    hero().MoveUp();
    EXPECT_TRUE(tm().allowNextStep) << "double jumped";

    ASSERT_TRUE(RunToPage(3));
    runFor(0.5);
    EXPECT_GT(heroPos().y, 1.0f) << "standing on the top row";
    hero().MoveDown();
    EXPECT_TRUE(tm().allowNextStep) << "dropped";
    runFor(1.5);
    EXPECT_LT(heroPos().y, -4.0f) << "through the platform to the floor";

    ASSERT_TRUE(RunToPage(4));
    runFor(0.5);
    EXPECT_GT(heroPos().y, -2.0f) << "on the middle row";
    hero().Shoot();
    EXPECT_TRUE(tm().allowNextStep) << "shot";

    // The enemies wait on page 6: they are shot as they come.
    fight = true;
    for (int page = 5; page <= 8; ++page) {
        ASSERT_TRUE(RunToPage(page)) << page;
        gui().NextButtonPressed();
        if (page == 6) {
            runFor(0.6);
            TakePicture("tutorial_page_6_enemies.png");
        }
    }
    fight = false;
    // The two on the hero's row were met and shot; the jumper may be passed while it is up.
    for (const char* name : {"TutorialRunner", "TutorialShooter"})
        EXPECT_EQ(engine::GameObject::Find(name), nullptr) << name << " was shot";
    // The dash pages complete as the hero runs into their pickups.
    ASSERT_TRUE(RunToPage(9));
    for (int i = 0; i < 1200 && !tm().allowNextStep; ++i) tick();
    EXPECT_TRUE(tm().allowNextStep) << "dashed on the floor";
    ASSERT_TRUE(RunToPage(10));
    for (int i = 0; i < 1200 && !tm().allowNextStep; ++i) tick();
    EXPECT_TRUE(tm().allowNextStep) << "dashed on the middle row";
    ASSERT_TRUE(RunToPage(11));
    EXPECT_EQ(rec().tutorialPassed, 0);
    TakePicture("tutorial_page_11.png");
}

TEST_F(TutorialPlayTest, AJumpPageLeftUndoneRewindsAtItsGate) {
    Load();
    ASSERT_TRUE(RunToPage(0));
    gui().NextButtonPressed();
    ASSERT_TRUE(RunToPage(1));
    // No jump: at the next gate the hero goes back before the segment.
    // At a tenth of the speed the 40 units take about 50 s.
    float last = heroPos().x;
    for (int i = 0; i < 70 * 60 && heroPos().x >= last; ++i) {
        last = heroPos().x;
        tick();
    }
    EXPECT_GT(last, X(2) - 1) << "it ran up to the gate";
    EXPECT_NEAR(heroPos().x, X(1) - 10, 0.2f) << "ten units before the page's segment";
    EXPECT_EQ(gui().currentTutorialPage, 1);
    EXPECT_TRUE(Shown(gui().jumpTutorials[0]));
}

}  // namespace
}  // namespace velkor::test
