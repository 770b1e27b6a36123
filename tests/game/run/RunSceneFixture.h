#pragma once
// Loads the real run scene headless and reaches its parts.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/audio/GlobalSoundController.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/RunCourse.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "tests/game/run/HandPlacedCourse.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

class RunSceneTest : public HeadlessTest {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        engine::Random::InitState(1234);
    }

    // Builds "Endless_1" (or world 1); with `begin` also runs the first frame and lets the hero
    // settle on the floor.
    void Load(bool begin = true, int scene = kSceneEndless1) {
        InstallSceneTable();
        runtime().LoadSceneNow(scene);
        // The image effects would only slow the sanitised build down.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        LayHandPlacedCourse(course(), tuning().platformThickness);
        if (begin) tick(30);
    }

    GlobalGameController& rec() { return *GlobalGameController::control; }
    PlayerController& hero() { return *engine::FindObjectOfType<PlayerController>(); }
    GameManager& gm() { return *engine::FindObjectOfType<GameManager>(); }
    CameraController& cam() { return *engine::FindObjectOfType<CameraController>(); }
    GlobalSoundController& sound() { return *GlobalSoundController::sound; }
    engine::Rigidbody2D& body() { return *hero().body(); }
    engine::Vector3 heroPos() { return hero().transform().position(); }

    void StartRun() {
        gm().StartGame();
        runFor(0.6);
    }
    // Puts the hero at rest at (x, feet y) and lets it land.
    void PlaceHero(float x, float y, int settleFrames = 20) {
        hero().transform().SetPosition({x, y + 0.02f, 0});
        body().SetVelocity({0, 0});
        tick(settleFrames);
    }
    static RunTuning tuning() { return RunTuning{}; }
    static RunCourse course() { return MakeRunCourse(RunTuning{}); }
};

}  // namespace velkor::test
