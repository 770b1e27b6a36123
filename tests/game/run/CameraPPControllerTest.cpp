// The five post-processing presets: every value a preset names is exact, every value it leaves
// blank stays as it was, the dead look keeps the bloom, and play has no bloom on a device that
// does not want post-processing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/CameraEffects.h"
#include "game/run/CameraPPController.h"
#include "game/state/GlobalGameController.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::PostProcessSettings;
using velkor::CameraPPController;

// Values no preset uses, so a value left alone shows as itself.
PostProcessSettings Poisoned() {
    PostProcessSettings s;
    s.bloom = {true, 0.77f, 0.66f, 9.0f, 7};
    // VHSMenu writes the opposite of each flag set here, so a flag it forgot would show.
    s.tv.enabled = false;
    s.tv.staticNoise = false;
    s.tv.staticMagnitude = 5.5f;
    s.tv.dirtMagnitude = 0.9f;
    s.tv.compositeSignal = false;
    s.tv.television = false;
    s.tv.saturation = 2.5f;
    // No row of the table writes sharpness, so 0.33 must come through every preset.
    s.tv.sharpness = 0.33f;
    s.tv.chromaticAberration = true;
    s.tv.scanlines = false;
    return s;
}

// Fields are compared one by one and without tolerance, because presets store literals and compute
// nothing. A setting added to the struct needs a line here too, or a preset could change it
// without any test failing.
void ExpectSame(const PostProcessSettings& a, const PostProcessSettings& b) {
    EXPECT_EQ(a.bloom.enabled, b.bloom.enabled);
    EXPECT_EQ(a.bloom.threshold, b.bloom.threshold);
    EXPECT_EQ(a.bloom.intensity, b.bloom.intensity);
    EXPECT_EQ(a.bloom.blurSize, b.bloom.blurSize);
    EXPECT_EQ(a.bloom.blurIterations, b.bloom.blurIterations);
    EXPECT_EQ(a.tv.enabled, b.tv.enabled);
    EXPECT_EQ(a.tv.staticNoise, b.tv.staticNoise);
    EXPECT_EQ(a.tv.staticMagnitude, b.tv.staticMagnitude);
    EXPECT_EQ(a.tv.dirtMagnitude, b.tv.dirtMagnitude);
    EXPECT_EQ(a.tv.compositeSignal, b.tv.compositeSignal);
    EXPECT_EQ(a.tv.television, b.tv.television);
    EXPECT_EQ(a.tv.saturation, b.tv.saturation);
    EXPECT_EQ(a.tv.sharpness, b.tv.sharpness);
    EXPECT_EQ(a.tv.chromaticAberration, b.tv.chromaticAberration);
    EXPECT_EQ(a.tv.scanlines, b.tv.scanlines);
}

// Each test starts with a record and with a camera object that carries both the effects and the
// controller that writes to them. SetUp runs no frame, so the test decides when the controller has
// its first one, which is when it takes the default look by itself. After that a preset acts as
// soon as it is called, and the tests read effects->settings without another tick.
class CameraPPControllerTest : public velkor::test::HeadlessTest {
  protected:
    velkor::GlobalGameController* record = nullptr;
    engine::CameraEffects* effects = nullptr;
    CameraPPController* pp = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        record = engine::GameObject::Create("Record")->AddComponent<velkor::GlobalGameController>();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        effects = cam->AddComponent<engine::CameraEffects>();
        pp = cam->AddComponent<CameraPPController>();
    }
};

// One row holds the preset to call, the record flag to call it under and the writes expected from
// it. Because cells edits a poisoned copy, a row lists only what the preset writes, and whatever
// it leaves out is thereby expected to stay unchanged.
struct Preset {
    const char* name;
    void (CameraPPController::*apply)();
    // Copied into the record before the call. VHSDefault has a row for 1 and a row for 0 because
    // its bloom depends on this value; both menu rows use 0 and still expect bloom.
    int postProcessingActive;
    // The poisoned settings with the preset's cells written in.
    std::function<void(PostProcessSettings&)> cells;
};

// Shared by the two menu looks, which overwrite all the bloom values.
void MenuBloom(PostProcessSettings& s) {
    s.bloom = {true, 0.2f, 0.15f, 1, 4};
}

const Preset kPresets[] = {
    {"VHSDefault", &CameraPPController::VHSDefault, 1,
     [](PostProcessSettings& s) {
         s.bloom = {true, 0.25f, 0.15f, 2, 2};
         // Only the switch goes off; the other tv values, such as the static magnitude of 5.5, are
         // expected to stay.
         s.tv.enabled = false;
     }},
    // Without post-processing the bloom goes off and its values are not touched.
    {"VHSDefault", &CameraPPController::VHSDefault, 0,
     [](PostProcessSettings& s) {
         s.bloom.enabled = false;
         s.tv.enabled = false;
     }},
    {"VHSMenu", &CameraPPController::VHSMenu, 0,
     [](PostProcessSettings& s) {
         MenuBloom(s);
         s.tv.enabled = true;
         s.tv.staticNoise = true;
         s.tv.staticMagnitude = 0.1f;
         s.tv.dirtMagnitude = 0;
         s.tv.compositeSignal = true;
         s.tv.television = true;
         s.tv.saturation = 0.6f;
         s.tv.chromaticAberration = false;
         s.tv.scanlines = true;
     }},
    {"VHSSwitch", &CameraPPController::VHSSwitch, 1,
     [](PostProcessSettings& s) {
         // The bloom is only switched off here, so its threshold and blur must keep their poisoned
         // values.
         s.bloom.enabled = false;
         s.tv.enabled = true;
         s.tv.staticNoise = true;
         s.tv.staticMagnitude = 2;
         s.tv.dirtMagnitude = 1;
         s.tv.compositeSignal = false;
         s.tv.television = true;
         s.tv.saturation = 0.6f;
         s.tv.chromaticAberration = false;
         s.tv.scanlines = false;
     }},
    {"VHSDead", &CameraPPController::VHSDead, 1,
     [](PostProcessSettings& s) {
         // No bloom is written in this row, so the poisoned bloom must still be on with a
         // threshold of 0.77.
         s.tv.enabled = true;
         s.tv.staticNoise = true;
         s.tv.staticMagnitude = 0.1f;
         s.tv.dirtMagnitude = 0.3f;
         s.tv.compositeSignal = false;
         s.tv.television = true;
         s.tv.saturation = 0.4f;
         s.tv.chromaticAberration = false;
         s.tv.scanlines = false;
     }},
    // Static off leaves its magnitudes as they were.
    {"VHSMenuNoStatic", &CameraPPController::VHSMenuNoStatic, 0,
     [](PostProcessSettings& s) {
         MenuBloom(s);
         s.tv.enabled = true;
         // The poisoned 5.5 for static and 0.9 for dirt must therefore survive this preset.
         s.tv.staticNoise = false;
         s.tv.compositeSignal = true;
         s.tv.television = true;
         s.tv.saturation = 0.6f;
         s.tv.chromaticAberration = false;
         s.tv.scanlines = true;
     }},
};

TEST_F(CameraPPControllerTest, EachPresetWritesItsCellsExactlyAndLeavesTheBlanks) {
    tick();  // the first frame takes the default look
    for (const Preset& p : kPresets) {
        SCOPED_TRACE(std::string(p.name) + ", postProcessingActive " +
                     std::to_string(p.postProcessingActive));
        record->postProcessingActive = p.postProcessingActive;
        // Poisoned again for each row, otherwise a value written by the row before could pass for
        // one written by this preset.
        effects->settings = Poisoned();
        (pp->*p.apply)();
        PostProcessSettings want = Poisoned();
        p.cells(want);
        ExpectSame(effects->settings, want);
        EXPECT_EQ(pp->currentLook, p.name);
    }
}

TEST_F(CameraPPControllerTest, TheDeadLookKeepsWhateverBloomCameBefore) {
    tick();
    struct Case {
        void (CameraPPController::*before)();
        int postProcessingActive;
        bool bloom;
    };
    // The flag set for the earlier look is still in the record when VHSDead runs. In the first
    // case it is 0 and the bloom must stay on all the same, so the dead look may not decide the
    // bloom from the flag.
    for (Case c : {Case{&CameraPPController::VHSMenu, 0, true},
                   Case{&CameraPPController::VHSDefault, 1, true},
                   Case{&CameraPPController::VHSDefault, 0, false},
                   Case{&CameraPPController::VHSSwitch, 1, false}}) {
        record->postProcessingActive = c.postProcessingActive;
        (pp->*c.before)();
        // A copy, not a reference: VHSDead works on the same settings object, and a reference
        // would compare the values with themselves.
        const engine::BloomSettings bloom = effects->settings.bloom;
        pp->VHSDead();
        EXPECT_EQ(effects->settings.bloom.enabled, c.bloom);
        EXPECT_EQ(effects->settings.bloom.threshold, bloom.threshold);
        EXPECT_EQ(effects->settings.bloom.blurIterations, bloom.blurIterations);
    }
}

TEST_F(CameraPPControllerTest, TheFirstFrameTakesTheDefaultLook) {
    struct Case {
        int postProcessingActive;
        bool bloom;
    };
    // Only 1 asks for bloom; 2 gives the same result as 0.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.postProcessingActive);
        // A new camera for each case, because a controller takes its default look only on its own
        // first frame.
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        auto* fx = cam->AddComponent<engine::CameraEffects>();
        fx->settings = Poisoned();
        // Poisoned leaves the tv effect off, so it is switched on here for the default look to
        // have something to turn off.
        fx->settings.tv.enabled = true;
        auto* looks = cam->AddComponent<CameraPPController>();
        // Set after the controller is added but before the tick, so the value must be read on the
        // first frame and not at creation.
        record->postProcessingActive = c.postProcessingActive;
        tick();
        EXPECT_EQ(looks->currentLook, "VHSDefault");
        EXPECT_EQ(fx->settings.bloom.enabled, c.bloom);
        EXPECT_FALSE(fx->settings.tv.enabled);
        // Checks only the cases without bloom: when c.bloom is true the expression is false
        // whatever any() returns.
        EXPECT_FALSE(fx->settings.any() && !c.bloom) << "no effect at all without post-processing";
    }
}

TEST_F(CameraPPControllerTest, APresetWithoutEffectsOnItsObjectOnlyNamesTheLook) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<CameraPPController>();
    tick();
    // The tick before has already used up the first frame's default look, so the name checked next
    // comes from this call.
    bare->VHSMenu();
    EXPECT_EQ(bare->currentLook, "VHSMenu");
}

}  // namespace
