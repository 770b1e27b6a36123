// The hub's moving parts: the panel's slide with the music's volume and cut-off following it,
// the car's pause-and-drive loop, and the credits pager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hub/CreditsManager.h"
#include "game/hub/MainMenuKITTController.h"
#include "game/hub/MainMenuMovingMenusController.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

// Builds the hub's moving parts one at a time from bare objects and checks them as time runs,
// without the hub scene. The panel's height is the input for the music: a slide changes the
// height, and volume and cut-off are worked out from it. Panel and car move over several frames
// and then snap to an end position, so the cases run the clock and read the anchored position. The
// credits pager has no motion; its counter, pages and buttons are compared as one string.
engine::Vector2 At(engine::GameObject& g) {
    return engine::RectTransform::Of(g).anchoredPosition();
}

class MovingMenusTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject* music = engine::GameObject::Create("MenuMusic");
        source = music->AddComponent<engine::AudioSource>();
        // The filter sits on the source's object. The slide is handed just the source and finds
        // the filter when it starts, so menuMusic has to be set before the tick.
        filter = music->AddComponent<engine::AudioHighPassFilter>();
        panel = engine::GameObject::Create("MovingMenus");
        engine::RectTransform::Of(*panel).SetAnchoredPosition({0, 0});
        slide = panel->AddComponent<MainMenuMovingMenusController>();
        slide->menuMusic = source;
        tick();  // the start step takes the filter
    }
    engine::GameObject* panel = nullptr;
    engine::AudioSource* source = nullptr;
    engine::AudioHighPassFilter* filter = nullptr;
    MainMenuMovingMenusController* slide = nullptr;
};

TEST_F(MovingMenusTest, VolumeAndCutOffFollowThePanel) {
    // Default slide: up threshold at 358.
    struct Row {
        float y, volume, cutoff;
    };
    // Volume falls in a line from 0.7 to 0.3 over the 358 units and is held outside them: 0.7 -
    // 0.4 * 179 / 358 = 0.5. The cut-off is 2000 * |y| / 358 with no cap at the threshold, so 537
    // gives 3000.
    const Row rows[] = {
        {0, 0.7f, 0},        {179, 0.5f, 1000}, {358, 0.3f, 2000},
        {-35.8f, 0.7f, 200},  // below rest: volume held, cut-off by the magnitude
        {537, 0.3f, 3000},    // past the threshold: volume held, cut-off not
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        EXPECT_NEAR(slide->VolumeAt(r.y), r.volume, 1e-4);
        EXPECT_NEAR(slide->CutoffAt(r.y), r.cutoff, 0.05);
    }
}

TEST_F(MovingMenusTest, ASlideUpEasesInSnapsAndLeavesTheMusicQuietAndThin) {
    const MovingMenusTuning& t = slide->tuning;
    slide->StartMovingUp();
    EXPECT_EQ(slide->currentSpeed, 0) << "a slide starts from rest";
    runFor(1);
    EXPECT_NEAR(slide->currentSpeed, 1, 0.05) << "1 per second gained";
    float lastY = At(*panel).y;
    EXPECT_GT(lastY, 0);
    // Mid-slide the music is between its two settings, as the panel is.
    EXPECT_NEAR(source->volume(), slide->VolumeAt(lastY), 1e-4);
    // Near rest CutoffAt goes down to 0, but the filter is held at 10 or more, so the expected
    // value takes the same floor.
    EXPECT_NEAR(filter->cutoffFrequency(), std::max(10.0f, slide->CutoffAt(lastY)), 0.5);
    runFor(8);
    EXPECT_FALSE(slide->lerpObjectUp);
    EXPECT_EQ(At(*panel).y, t.endPositionUp.y) << "snapped to the end";
    EXPECT_LE(slide->currentSpeed, t.speed + 0.05f);
    EXPECT_NEAR(source->volume(), 0.3f, 0.01);
    EXPECT_NEAR(filter->cutoffFrequency(), 2000, 15);

    slide->StartMovingDown();
    EXPECT_EQ(slide->currentSpeed, 0);
    runFor(9);
    EXPECT_FALSE(slide->lerpObjectDown);
    EXPECT_EQ(At(*panel).y, t.endPositionDown.y);
    EXPECT_NEAR(source->volume(), 0.7f, 0.01);
}

TEST_F(MovingMenusTest, APanelOnItsThresholdEndsItsSlide) {
    // Sitting exactly on the threshold counts as arrival, so one frame ends the slide and snaps
    // the panel to the end position.
    engine::RectTransform::Of(*panel).SetAnchoredPosition({0, slide->tuning.setPositionUp.y});
    slide->StartMovingUp();
    tick();
    EXPECT_FALSE(slide->lerpObjectUp);
    EXPECT_EQ(At(*panel).y, slide->tuning.endPositionUp.y);
}

TEST_F(MovingMenusTest, APanelThatDoesNotDriveTheMusicLeavesItAlone) {
    slide->tuning.notifyGuiManagerAndSound = false;
    // 0.55 is neither the 0.7 of the lower end nor the 0.3 of the upper one, so a volume written
    // by the slide would show at its end.
    source->SetVolume(0.55f);
    slide->StartMovingUp();
    runFor(9);
    EXPECT_EQ(At(*panel).y, slide->tuning.endPositionUp.y);
    EXPECT_EQ(source->volume(), 0.55f);
}

class KITTTest : public HeadlessTest {
  protected:
    void Make(float wait, float drive) {
        car = engine::GameObject::Create("KITT");
        kitt = car->AddComponent<MainMenuKITTController>();
        // Equal limits take the chance out of the pause. The tuning and the resting position are
        // set before the tick, in which the car's loop starts.
        kitt->tuning.minTimeToWait = kitt->tuning.maxTimeToWait = wait;
        kitt->tuning.timeForDrive = drive;
        engine::RectTransform::Of(*car).SetAnchoredPosition(
            {kitt->tuning.endPosition.x, kitt->tuning.endPosition.y});
        tick();
    }
    engine::GameObject* car = nullptr;
    MainMenuKITTController* kitt = nullptr;
};

TEST_F(KITTTest, RestsPausesDrivesAcrossAndStopsPastTheSnapPoint) {
    Make(2, 1);
    const MainMenuKITTTuning& t = kitt->tuning;
    runFor(1.9);
    EXPECT_FALSE(kitt->lerpObject);
    EXPECT_EQ(At(*car).x, t.endPosition.x) << "resting off screen during the pause";
    runFor(0.6);  // 0.5 s into the drive
    ASSERT_TRUE(kitt->lerpObject);
    EXPECT_NEAR(At(*car).x, (t.startPosition.x + t.endPosition.x) / 2, 20);
    const float mid = At(*car).x;
    kitt->StartMovingKITT();
    EXPECT_EQ(At(*car).x, mid) << "a drive under way is not restarted";
    runFor(0.7);
    EXPECT_FALSE(kitt->lerpObject);
    EXPECT_EQ(At(*car).x, t.endPosition.x);
    EXPECT_EQ(kitt->currentTime, 0);
    // The loop goes on: the next drive after the drive's time and another pause.
    runFor(2.6);
    // The first drive began at about 2 s; 1 s of driving and 2 s of pause put the next at about 5
    // s. The clock now stands near 5.8 s, inside that drive.
    EXPECT_TRUE(kitt->lerpObject);
}

class CreditsTest : public HeadlessTest {
  protected:
    void Make(int pages) {
        menu = engine::GameObject::Create("CreditsMenu");
        // Wired while inactive: the pager shows its first page when it is enabled, and by then the
        // pages, buttons and counter must be in place.
        menu->SetActive(false);
        credits = menu->AddComponent<CreditsManager>();
        for (int i = 0; i < pages; ++i)
            credits->pages.emplace_back(engine::GameObject::Create("Page", &menu->transform()));
        credits->leftPrevButton = engine::GameObject::Create("Prev", &menu->transform());
        credits->rightNextButton = engine::GameObject::Create("Next", &menu->transform());
        credits->currentPageText =
            engine::GameObject::Create("Counter", &menu->transform())->AddComponent<engine::Text>();
        menu->SetActive(true);
    }
    // "<counter> <shown pages as 1/0> <prev><next>", e.g. "2/3 010 11".
    std::string State() const {
        std::string s = credits->currentPageText->text + " ";
        for (const auto& p : credits->pages) s += p->activeSelf() ? '1' : '0';
        s += " ";
        s += credits->leftPrevButton->activeSelf() ? '1' : '0';
        s += credits->rightNextButton->activeSelf() ? '1' : '0';
        return s;
    }
    engine::GameObject* menu = nullptr;
    CreditsManager* credits = nullptr;
};

TEST_F(CreditsTest, PagingStaysWithinThePages) {
    struct Case {
        int pages;
        std::string presses;  // n next, p previous
        std::string state;
    };
    // Next is hidden on the last page and previous on the first; a lone page takes the last-page
    // state, 10. Presses past an end are dropped, not stored: after nnn, one p gives page 2 of 3.
    // With no pages the counter is empty and both buttons are hidden, which leaves two spaces
    // before 00.
    const Case cases[] = {
        {3, "", "1/3 100 01"},    {3, "n", "2/3 010 11"}, {3, "nn", "3/3 001 10"},
        {3, "nnn", "3/3 001 10"}, {3, "p", "1/3 100 01"}, {3, "nnnp", "2/3 010 11"},
        {1, "", "1/1 1 10"},      {1, "nnp", "1/1 1 10"}, {2, "n", "2/2 01 10"},
        {0, "", "  00"},          {0, "np", "  00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, presses '" + c.presses + "'");
        Make(c.pages);
        for (char k : c.presses) k == 'n' ? credits->NextCreditsPage() : credits->PrevCreditsPage();
        EXPECT_EQ(State(), c.state);
        engine::Destroy(menu);
        tick();
    }
}

TEST_F(CreditsTest, ReopeningStartsOnTheFirstPage) {
    Make(3);
    credits->NextCreditsPage();
    credits->NextCreditsPage();
    menu->SetActive(false);
    menu->SetActive(true);
    // The index counts from 0 and the counter from 1, so index 0 reads 1/3. The menu was closed on
    // its third page, so the reset comes from enabling it again.
    EXPECT_EQ(credits->currentCreditsPage, 0);
    EXPECT_EQ(State(), "1/3 100 01");
}

}  // namespace
}  // namespace velkor::test
