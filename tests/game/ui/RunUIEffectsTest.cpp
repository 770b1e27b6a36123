// The UI effects where the run scene puts them: the counters shake when the score keeper says
// something arrived, and the dead menu's buttons flicker in.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonAppearAnimation.h"
#include "game/ui/OldschoolColorRotator.h"
#include "game/ui/RandomProTip.h"
#include "game/ui/UITextShaking.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

// Uses the real run scene rather than a bare canvas, so what is checked is that the scene has the
// effects attached to the right objects with the right tuning.
class RunUIEffectsTest : public ScreensTest {};

TEST_F(RunUIEffectsTest, TheCountersShakeWhenTheScoreKeeperSignals) {
    MakeRecord();
    Load();
    StartRun();
    ASSERT_TRUE(score().scoreText && score().moneyText);
    auto* scoreShake = score().scoreText->GetComponent<UITextShaking>();
    auto* moneyShake = score().moneyText->GetComponent<UITextShaking>();
    ASSERT_TRUE(scoreShake && moneyShake);
    // Read before the signal: the blink recolours the counter in the same call, and the last check
    // needs the colour it had at rest.
    const engine::Color scoreColour = score().scoreText->color;
    const RunUIEffectsTuning t = tuning().uiEffects;

    score().onShakeScoreText.Emit();
    // Only the score's signal has gone out so far, so a shaking money counter here would mean the
    // two signals were crossed.
    EXPECT_TRUE(scoreShake->shaking());
    EXPECT_FALSE(moneyShake->shaking());
    EXPECT_EQ(score().scoreText->color, t.scoreShake.blinkingColor);
    score().onShakeMoneyText.Emit();
    EXPECT_TRUE(moneyShake->shaking());

    // Shake and blink end separately, so the wait covers the longer of the two, with 0.1 s spare
    // for ends that land on a later frame.
    runFor(std::max(t.scoreShake.shakeTime, t.scoreShake.blinkTime) + 0.1);
    EXPECT_FALSE(scoreShake->shaking());
    EXPECT_EQ(score().scoreText->color, scoreColour) << "the counter blinks back to its own colour";
}

TEST_F(RunUIEffectsTest, TheStartMenuTitleCyclesItsColoursWhileTheMenuWaits) {
    MakeRecord();
    Load();
    ASSERT_TRUE(Shown(gui().startMenu));
    auto* cycle = engine::FindObjectOfType<OldschoolColorRotator>();
    ASSERT_NE(cycle, nullptr);
    ASSERT_TRUE(cycle->ColorTarget);
    ASSERT_TRUE(
        cycle->ColorTarget->gameObject().transform().IsChildOf(&gui().startMenu->transform()));
    const int before = cycle->currentColorIndex();
    // Three delays move the index about three places, well short of the palette's fourteen, so it
    // cannot have wrapped back to where it began.
    runFor(3 * tuning().uiEffects.titleCycle.RotateTimeDelay);
    EXPECT_NE(cycle->currentColorIndex(), before);
}

TEST_F(RunUIEffectsTest, TheDeadMenuButtonsFlickerInAndTheLoadingScreenShowsOneTip) {
    MakeRecord();
    Load();
    StartRun();
    DieAndOpenDeadMenu();
    // The stage's Next button comes a little after the count; wait for it, then for its flicker.
    for (int f = 0; f < 600 && !Shown(gui().deadScreenNextButton); ++f) tick();
    // The loop also ends after 600 frames without the button, so its presence is checked again
    // here.
    ASSERT_TRUE(Shown(gui().deadScreenNextButton));
    ASSERT_NE(gui().deadScreenNextButton->GetComponent<ButtonAppearAnimation>(), nullptr);
    // The flicker's last step falls at 0.22 s, so 0.3 s reads the settled frame.
    runFor(0.3);
    auto* frame = gui().deadScreenNextButton->GetComponent<engine::Image>();
    EXPECT_EQ(frame->color, ButtonAppearAnimation::kNotTransparent);
    EXPECT_TRUE(frame->enabled());

    ASSERT_TRUE(gui().loadingScreen);
    auto* tips = gui().loadingScreen->GetComponent<RandomProTip>();
    ASSERT_NE(tips, nullptr);
    ASSERT_FALSE(tips->tipTextList.empty());
    // The tip is chosen when the screen is enabled, so the list has to be filled before this.
    gui().loadingScreen->SetActive(true);
    tick();
    int shown = 0;
    for (const auto& tip : tips->tipTextList) shown += tip->activeSelf();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace velkor::test
