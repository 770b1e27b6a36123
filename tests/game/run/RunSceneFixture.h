#pragma once
// Loads the real run scene headless and reaches its parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/audio/GlobalSoundController.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/RunCourse.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "game/state/SkinService.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/run/HandPlacedCourse.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// A skin catalogue that is ready when told and reports the dog kind it is given.
class DogSkins : public SkinService {
  public:
    bool ready = false;
    int dogType = 0;
    bool skinsHalfInitialized() const override { return ready; }
    int currentDogType() const override { return dogType; }
    int currentPlayerSkinId() const override { return 0; }
    int currentDogSkinId() const override { return 0; }
    int lastUsedPlayerSkinId() const override { return 0; }
    int lastUsedDogSkinId() const override { return 0; }
    void SetPlayerSkinById(int) override {}
    void SetDogSkinById(int) override {}
    void SetLastUsedPlayerSkinById(int) override {}
    void SetLastUsedDogSkinById(int) override {}
};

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
        UseLanguage();
        runtime().LoadSceneNow(scene);
        // The image effects would only slow the sanitised build down.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        LayHandPlacedCourse(course(), tuning().platformThickness);
        if (begin) tick(30);
    }

    // The language table the first scene would hold: English unless the test chose first.
    static void UseLanguage(const std::string& file = "localizedText_en.json") {
        if (LocalizationManager::instance) return;
        engine::GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadLocalizedText(file);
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
    // Writes this frame as `file` in the data folder, or where the variable `keepIn` names, and
    // returns where it went.
    std::string TakePicture(const std::string& file, const char* keepIn) {
        std::string path = dataDir() + "/" + file;
        if (const char* keep = std::getenv(keepIn)) path = keep;
        engine::ScreenCapture::CaptureScreenshot(path);
        tick();
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }
    // Copies of a pool now in play, and the first of them.
    static int Active(ObjectPooler* pool) {
        int n = 0;
        for (auto& copy : pool->pooledObjects)
            if (copy && copy->activeInHierarchy()) ++n;
        return n;
    }
    static engine::GameObject* FirstActive(ObjectPooler* pool) {
        for (auto& copy : pool->pooledObjects)
            if (copy && copy->activeInHierarchy()) return copy.get();
        return nullptr;
    }
    // A kill box trigger around a point.
    static engine::GameObject* KillBox(engine::Vector3 at, int layer, bool trigger = true) {
        engine::GameObject* g = engine::GameObject::Create("KillBox");
        g->SetTag("killbox");
        g->SetLayer(layer);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(trigger);
        box->SetSize({1, 2});
        return g;
    }
    static RunCourse course() { return MakeRunCourse(RunTuning{}); }
};

}  // namespace velkor::test
