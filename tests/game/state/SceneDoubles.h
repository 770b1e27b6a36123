#pragma once
// Stand-ins for run, tutorial and hub components that the record binds. This binary links no
// library that defines the real classes, so the doubles take their names.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/InitializationController.h"
#include "game/state/SceneBindings.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor {

class PlayerController : public engine::Component {};
class TutorialPlayerController : public engine::Component {};
class TutorialManager : public engine::Component {};
class AptGUIManager : public engine::Component {};

class MiscGenerator : public engine::Component {
  public:
    std::vector<float> signs;
    void SpawnLastRunSign(float x) { signs.push_back(x); }
};

class GUIManager : public engine::Component {
  public:
    int marks = 0;
    void ShowDistanceMark() { ++marks; }
};

class ScoreManager : public engine::Component {
  public:
    float noPowerupScoreCount = 0;
};

namespace test {

// Registers the doubles the way the real libraries will.
inline void RegisterDoubles() {
    using G = GlobalGameController;
    auto& b = SceneBindings::Instance();
    b.ByName("gPGHandler", &G::gPGHandler, "GPGHandler", kBindCreation);
    b.ByType("initializationController", &G::initializationController, kBindCreation);
    b.ByType("thePlayer", &G::thePlayer, kBindRun);
    b.ByType("theGUIManager", &G::theGUIManager, kBindRun);
    b.ByType("theMiscGenerator", &G::theMiscGenerator, kBindRun);
    b.ByType("theScoreManager", &G::theScoreManager, kBindRun | kBindTutorial);
    b.ByType("tutorialManager", &G::tutorialManager, kBindTutorial);
    b.ByType("tutorialPlayer", &G::tutorialPlayer, kBindTutorial);
    b.ByType("theAptGUIManager", &G::theAptGUIManager, kBindHub);
    b.Hero(&G::thePlayer);
    b.LastRunSign(&G::theMiscGenerator, &MiscGenerator::SpawnLastRunSign);
    b.DistanceMark(&G::theGUIManager, &GUIManager::ShowDistanceMark);
    b.NoPowerupScore(&G::theScoreManager, &ScoreManager::noPowerupScoreCount);
}

// A fresh runtime with the record on a first-scene object and the doubles registered.
class RecordTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SceneBindings::Instance().Clear();
        GlobalGameController::saveWriter = nullptr;
        RegisterDoubles();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        SceneBindings::Instance().Clear();
        GlobalGameController::saveWriter = nullptr;
    }
    // Scene 0 holds the record (at y 2, z 3 so markers show which coordinates come from it);
    // scene 1 is a run scene with the hero at heroX.
    GlobalGameController& LoadRecord(std::vector<engine::SceneDefinition> more = {}) {
        std::vector<engine::SceneDefinition> table{{"Start", [] {
                                                        auto* g = engine::GameObject::Create(
                                                            "GlobalGameController");
                                                        g->transform().SetPosition({0, 2, 3});
                                                        g->AddComponent<GlobalGameController>();
                                                    }}};
        for (auto& d : more) table.push_back(std::move(d));
        engine::SceneManager::SetBuildTable(std::move(table));
        runtime().LoadSceneNow(0);
        return *GlobalGameController::control;
    }
};

}  // namespace test
}  // namespace velkor
