#pragma once
// The arcade's three real scenes behind a first scene with the record, its loader and the scene
// router, plus the loading scene and an empty hub to come home to.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/arcade/ArcadeScenes.h"
#include "game/arcade/HighScoresView.h"
#include "game/arcade/Invaders.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneTable.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/InitializationController.h"
#include "game/state/LocalizationManager.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// Driving the arcade as a player does, over whatever first scene a test starts.
class ArcadeDriver : public HeadlessTest {
  protected:
    GlobalGameController& control() { return *GlobalGameController::control; }
    engine::InputSystem& input() { return runtime().Service<engine::InputSystem>(); }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    // Loads a scene and runs until its components have started.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        tick(2);
        ASSERT_EQ(Active(), scene);
    }
    SceneGamePlayManager& Game() { return *SceneGamePlayManager::_instance; }

    // Runs until `pred` holds or `seconds` pass; whether it held.
    template <class P>
    bool RunUntil(P pred, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (pred()) return true;
            tick();
        }
        return pred();
    }
    // A press of a button that lasts `frames` frames.
    void Tap(const std::string& button, int frames = 1) {
        input().PressButton(button);
        tick(frames);
        input().ReleaseButton(button);
        tick();
    }
    // Writes this frame as `file` in the data folder, or where the variable `keepIn` names.
    std::string TakePicture(const std::string& file, const char* keepIn) {
        std::string path = dataDir() + "/" + file;
        if (const char* keep = std::getenv(keepIn)) path = keep;
        engine::ScreenCapture::CaptureScreenshot(path);
        tick();
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }
    void Nudge(const std::string& axis, float value) {
        input().SetVirtualAxis(axis, value);
        tick(2);
        input().SetVirtualAxis(axis, 0);
        tick();
    }

    struct Entry {
        engine::Ref<SceneGameOverManager> over;  // empty when the game did not reach the table
        int score = 0;
        int place = -1;
    };
    // From the play scene's first frames: fire held while swaying until the seeded game ends,
    // then "AB" entered at the player's place in the table and confirmed.
    Entry PlayToTheTableAndEnterAB() {
        input().PressButton("Fire1");
        int frame = 0;
        const bool ended = RunUntil(
            [&] {
                if (++frame % 120 == 0)
                    input().SetVirtualAxis("Horizontal", (frame / 120) % 2 ? 1.f : -1.f);
                if (frame % 120 == 30) input().SetVirtualAxis("Horizontal", 0);
                return Active() == "InvadersGameOver";
            },
            240);
        input().ReleaseButton("Fire1");
        input().SetVirtualAxis("Horizontal", 0);
        EXPECT_TRUE(ended) << "the seeded game ends";
        if (!ended) return {};
        tick(2);
        Entry e;
        engine::Ref<SceneGameOverManager> over =
            engine::GameObject::Find("_GameOverLogic")->GetComponent<SceneGameOverManager>();
        e.score = over->score;
        e.place = over->highScoreViewManager->newHighScoreIndex;
        EXPECT_GT(e.score, 50) << "enough for the default table";
        EXPECT_EQ(over->gameState, GameStates::GETTING_SCORE);
        EXPECT_GE(e.place, 0);
        if (e.score <= 50 || over->gameState != GameStates::GETTING_SCORE || e.place < 0) return e;
        Nudge("Vertical", 1);  // A
        runFor(0.1);
        Nudge("Horizontal", 1);
        runFor(0.1);
        Nudge("Vertical", 1);  // B
        runFor(0.1);
        Tap("Fire1");
        e.over = over;
        return e;
    }
};

class ArcadeTest : public ArcadeDriver {
  protected:
    void SetUp() override {
        ArcadeDriver::SetUp();
        Boot();
    }

    void Boot() {
        std::vector<engine::SceneDefinition> table{{"Start", [] {
            auto* g = engine::GameObject::Create("GlobalGameController");
            auto* record = g->AddComponent<GlobalGameController>();
            record->initializationController = g->AddComponent<InitializationController>();
            g->AddComponent<GlobalSceneController>();
            g->AddComponent<LocalizationManager>();
            auto* handler = engine::GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
            record->gPGHandler = handler;
            record->cloudSave = handler;
        }}};
        table.push_back(LoadingScene(0.2f));
        table.push_back({"Apartment_1", [] { engine::GameObject::Create("HubStandIn"); }});
        // The arcade's builders as the game's own table has them.
        for (engine::SceneDefinition& d : SceneTable())
            if (d.name.rfind("Invaders", 0) == 0) table.push_back(std::move(d));
        engine::SceneManager::SetBuildTable(table);
        runtime().LoadSceneNow(0);
        for (int i = 0; i < 600 && !GlobalGameController::control->fullyInitialized; ++i) tick();
    }

};

}  // namespace velkor::test
