/*
 * Gives the tutorial tests a running scene with a fixed random seed and a save writer that only
 * counts. A test calls Load() first; the short accessors then reach the parts through the global
 * record and have nothing to return before that. The hero is moved by setting its position, and
 * pages are opened by crossing the real gates, so the tutorial's own logic still decides what
 * happens. Time passes only in the helpers that run frames.
 */
#pragma once
// Loads the real tutorial scene headless and reaches its parts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/run/CameraPPController.h"
#include "game/scenes/SceneTable.h"
#include "game/scenes/TutorialTuning.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/LocalizationManager.h"
#include "game/state/SaveWriter.h"
#include "game/tutorial/TutorialCameraController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "game/world/ObjectPooler.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// Writes nothing and counts the requests. It keeps a reference, so the counter has to outlive the
// writer, which is shared with the record.
class SaveCounter : public SaveWriter {
  public:
    explicit SaveCounter(int& saves) : saves_(saves) {}
    void Save(GlobalGameController&, bool) override { ++saves_; }

  private:
    int& saves_;
};

class TutorialTest : public HeadlessTest {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        // The same seed before each test, so random choices in the scene repeat from run to run.
        engine::Random::InitState(1234);
    }

    // Builds "Tutorial_1" with the given schemes and runs its first frames.
    void Load(int controlScheme = 0, int friendsScheme = 0) {
        InstallSceneTable();
        // The text and scene controllers are made only when missing, so a test may call Load()
        // several times.
        if (!LocalizationManager::instance)
            engine::GameObject::Create("LocalizationManager")
                ->AddComponent<LocalizationManager>()
                ->LoadLocalizedText("localizedText_en.json");
        if (!GlobalSceneController::scenes)
            engine::GameObject::Create("GlobalSceneController")
                ->AddComponent<GlobalSceneController>();
        runtime().LoadSceneNow(kSceneTutorial);
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        // Set once the scene is loaded but before its first 20 frames, so those frames already run
        // with the chosen schemes and the counting writer.
        rec().controlScheme = controlScheme;
        rec().friendsControlScheme = friendsScheme;
        rec().saveWriter = std::make_shared<SaveCounter>(saves);
        tick(20);
    }

    GlobalGameController& rec() { return *GlobalGameController::control; }
    TutorialManager& tm() { return *rec().tutorialManager; }
    TutorialGUIManager& gui() { return *rec().tutorialGUIManager; }
    TutorialPlayerController& hero() { return *rec().tutorialPlayer; }
    TutorialCameraController& cam() { return *rec().tutorialCameraController; }
    engine::Vector3 heroPos() { return hero().transform().position(); }
    // A step outside the list throws; a negative one becomes a huge index and throws as well.
    float X(int step) { return tm().tuning.tutorialStepsStartXPos.at(static_cast<size_t>(step)); }
    // Asks for the object's own switch only: one that is on under a hidden parent still counts as
    // shown.
    static bool Shown(const engine::Ref<engine::GameObject>& g) {
        return g && g->activeSelf();
    }

    // Puts the hero at (x, y) at rest.
    void PlaceHero(float x, float y) {
        // The velocity is cleared too, or a fall or jump under way would carry on from the new
        // place.
        hero().transform().SetPosition({x, y, 0});
        hero().body()->SetVelocity({0, 0});
    }
    // Crosses the current step's gate, which opens the next page when its task is done.
    void CrossGate() {
        // 0.3 past the gate at the hero's present height; the tick lets the tutorial notice it.
        PlaceHero(X(tm().currentTutorialStep) + 0.3f, heroPos().y);
        tick();
    }
    // Opens pages up to (and including) page `page` through the real gate, doing each task by
    // the Next button.
    void OpenPage(int page) {
        // Goes page by page, pressing Next only where the task is still open. Does nothing if the
        // page is already reached.
        while (gui().currentTutorialPage < page) {
            if (!tm().allowNextStep) gui().NextButtonPressed();
            CrossGate();
            runFor(0.2);
        }
    }
    // What a player facing the enemies page shoots at: an enemy close ahead on the hero's row,
    // or a hostile shot coming at it.
    bool SomethingToShootAhead() {
        const engine::Vector3 at = heroPos();
        // With the hero at x = 100, an enemy at 108 counts and one at 109 does not; for shots the
        // reach is 6. Both must be within 1.2 of its height.
        auto ahead = [&](const engine::GameObject* g, float reach) {
            if (!g || !g->activeInHierarchy()) return false;
            const engine::Vector3 p = g->transform().position();
            return p.x > at.x && p.x - at.x < reach && std::fabs(p.y - at.y) < 1.2f;
        };
        bool target = false;
        for (const char* name : {"TutorialRunner", "TutorialJumper", "TutorialShooter"})
            target = target || ahead(engine::GameObject::Find(name), 9);
        if (ObjectPooler* shots = rec().enemyLaserPool.get())
            for (const auto& shot : shots->pooledObjects) target = target || ahead(shot.get(), 6);
        return target;
    }
    std::string TakePicture(const std::string& file) {
        std::string path = dataDir() + "/" + file;
        if (const char* keep = std::getenv("VELKOR_TUTORIAL_PICTURE_DIR"))
            path = std::string(keep) + "/" + file;
        engine::ScreenCapture::CaptureScreenshot(path);
        // The picture is asked for above and needs a frame before the file can be checked.
        tick();
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }

    int saves = 0;
};

}  // namespace velkor::test
