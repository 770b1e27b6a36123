// The run camera on the real run scene: follow floor, shakes, the fade and the aspect bands.
#include "engine/core/Application.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/run/CameraPPController.h"
#include "game/run/CameraScaler.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

// Each test loads the run scene, changes the camera, the stored settings or the run record,
// advances frames with tick or runFor, and then reads the camera's public fields. A setting that
// must take part in loading is written before Load. Values are often compared right after a call
// with no frame in between, which separates what the call itself sets from what the per-frame
// update does later.
class CameraControllerTest : public RunSceneTest {};

TEST_F(CameraControllerTest, NeverBelowTheFloorEvenWhileShaking) {
    Load();
    StartRun();
    // With the shake off, the floor check below would pass without testing anything.
    ASSERT_EQ(rec().cameraShakeActive, 1);
    float lowest = 100;
    for (int f = 0; f < 240; ++f) {
        // A big shake starts at 0.4 and loses 0.003 a frame, so after 20 frames 0.34 is left and
        // the next one starts before it has died down.
        if (f % 20 == 0) cam().ShakeCameraBig();
        if (f == 60) hero().MoveUp();
        tick();
        lowest = std::min(lowest, cam().transform().position().y);
        EXPECT_EQ(cam().transform().position().z, CameraController::kCameraZ);
    }
    EXPECT_GE(lowest, CameraController::kFloorY);
    // It follows the hero, keeping it left of the centre; the smoothing trails a little.
    float lead = cam().transform().position().x - heroPos().x;
    // With the hero at x 10, the camera must be between 14.5 and 17.6.
    EXPECT_GT(lead, 4.5f);
    EXPECT_LT(lead, 7.6f);
}

TEST_F(CameraControllerTest, NoShakeWithCameraShakeStoredAsZero) {
    engine::Settings::SetInt("CameraShake", 0);
    Load();
    EXPECT_EQ(rec().cameraShakeActive, 0);
    for (auto preset : {&CameraController::ShakeCameraSmall, &CameraController::ShakeCameraStandard,
                        &CameraController::ShakeCameraMedium, &CameraController::ShakeCameraBig,
                        &CameraController::ShakeCameraBouncy})
        (cam().*preset)();
    // No frame has run since the presets were called, so a zero means that none of them set an
    // intensity, not that one has decayed.
    EXPECT_EQ(cam().shake_intensity, 0);
}

TEST_F(CameraControllerTest, MissingSettingIsStoredAsOne) {
    Load();
    // The fallback of -1 would show a key that is still missing, so 1 can only come from the
    // store.
    EXPECT_EQ(engine::Settings::GetInt("CameraShake", -1), 1);
}

TEST_F(CameraControllerTest, ShakeWaitsWhilePausedAndANewPresetReplacesTheOld) {
    Load();
    cam().ShakeCameraBig();
    tick();
    EXPECT_FLOAT_EQ(cam().shake_intensity, 0.4f - 0.003f);
    cam().ShakeCameraBouncy();
    // The new preset overwrites the 0.397 that was left instead of adding to it.
    EXPECT_EQ(cam().shake_intensity, 0.25f);
    EXPECT_EQ(cam().shake_decay, 0.03f);
    rec().gamePaused = true;
    tick(5);
    // Five frames of decay at 0.03 would have left 0.10.
    EXPECT_EQ(cam().shake_intensity, 0.25f);
    rec().gamePaused = false;
    tick(2);
    EXPECT_FLOAT_EQ(cam().shake_intensity, 0.25f - 2 * 0.03f);
}

TEST_F(CameraControllerTest, FadeEndsAndStopsDrawing) {
    Load(false);
    tick();
    EXPECT_TRUE(cam().fadeIn());
    // The wait follows the tuned speed: at a fadeSpeed of 0.5 it is 3 seconds.
    runFor(1.5 / tuning().camera.fadeSpeed);
    EXPECT_FALSE(cam().fadeIn());
    EXPECT_EQ(cam().fadeAlpha(), 0);
}

TEST_F(CameraControllerTest, LooksAndFrameRatesFollowTheStates) {
    Load();
    CameraPPController& pp = *cam().looks();
    EXPECT_EQ(pp.currentLook, "VHSDefault");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    cam().StartPause();
    EXPECT_EQ(pp.currentLook, "VHSSwitch");
    engine::Time::SetTimeScale(0);  // the delayed look runs on real time
    runFor(0.35);
    EXPECT_EQ(pp.currentLook, "VHSMenu");
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    cam().EndPause();
    runFor(0.35);
    // The time scale is still 0 here, so the return to the default look must run on real time as
    // well.
    EXPECT_EQ(pp.currentLook, "VHSDefault");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    cam().PlayerDead();
    EXPECT_EQ(pp.currentLook, "VHSDead");
    EXPECT_EQ(cam().dampTime, 2);
}

TEST_F(CameraControllerTest, AspectBands) {
    struct Case {
        float aspect;
        float size;
        float match;
        bool letterbox;
    };
    const float s = tuning().orthographicSize;
    // Between 1.65 and 2.1, both included, the size stays s and the canvas match is 1. Outside,
    // the size becomes s * 2.1 / aspect, which is 1.4 s at 1.5 and 0.875 s at 2.4, and the match
    // is 0. Only the narrow case gets a letterbox.
    for (Case c : {Case{1.5f, s * 2.1f / 1.5f, 0, true}, Case{1.65f, s, 1, false},
                   Case{16.0f / 9.0f, s, 1, false}, Case{2.1f, s, 1, false},
                   Case{2.4f, s * 2.1f / 2.4f, 0, false}}) {
        SCOPED_TRACE(c.aspect);
        restartRuntime();
        Load(false);
        rec().cameraAspect = c.aspect;
        auto* canvasScaler =
            engine::GameObject::Find("EndlessSceneCanvas")->GetComponent<engine::CanvasScaler>();
        // Neither expected match is 0.5, so a canvas that was never written fails in every case.
        canvasScaler->matchWidthOrHeight = 0.5f;
        tick();
        EXPECT_EQ(canvasScaler->matchWidthOrHeight, c.match);
        auto* camera = cam().GetComponent<engine::Camera>();
        auto* scaler = cam().GetComponent<CameraScaler>();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
        EXPECT_EQ(scaler->canvasMatch, c.match);
        EXPECT_EQ(scaler->letterbox(), c.letterbox);
        // The letterbox component is looked for one frame after the scaler's own flag.
        tick();
        EXPECT_EQ(cam().GetComponent<engine::LetterboxCamera>() != nullptr, c.letterbox);
    }
    // The screen's own aspect is taken once when none is stored.
    restartRuntime();
    Load();
    EXPECT_FLOAT_EQ(rec().cameraAspect, 16.0f / 9.0f);
}

}  // namespace
}  // namespace velkor::test
