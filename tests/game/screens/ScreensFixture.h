#pragma once
// The real run scene with its screens, optionally with the mission services sorted before it
// loads, saves counted instead of written, and pointer presses on the screens' buttons.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GlobalSoundController.h"
#include "game/progression/QuestDefinitions.h"
#include "game/progression/QuestManager.h"
#include "game/run/ScoreManager.h"
#include "game/screens/GUIManager.h"
#include "tests/game/progression/MissionFixture.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {

class ScreensTest : public RunSceneTest {
  public:
    using RunSceneTest::runFor;
    using RunSceneTest::tick;

    // The persistent record (with the sound service) before the scene loads, so a test can set
    // the player's progress first; saves are counted in `saves`.
    GlobalGameController& MakeRecord() {
        if (GlobalGameController::control) return rec();
        auto* g = engine::GameObject::Create("GlobalGameController");
        auto* r = g->AddComponent<GlobalGameController>();
        g->AddComponent<GlobalSoundController>();
        r->saveWriter = std::make_shared<SaveCounter>(saves);
        return *r;
    }
    // The mission table and manager, sorted from `saved` progress.
    void MakeMissions(const std::map<std::string, int>& saved = {}, int questsDone = 0) {
        GlobalGameController& r = MakeRecord();
        engine::GameObject::Create("QuestDefinitions")->AddComponent<QuestDefinitions>();
        engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        r.questData = saved;
        r.questsDone = questsDone;
        r.questDataLoaded = true;
        tick(2);
        ASSERT_TRUE(QuestManager::instance && QuestManager::instance->questsInitialized);
    }

    GUIManager& gui() { return *rec().theGUIManager; }
    ScoreManager& score() { return *rec().theScoreManager; }
    QuestManager& quests() { return *QuestManager::instance; }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : ""; }

    // The run ends by the hero's death, and the dead menu opens 2 s of game time later.
    void DieAndOpenDeadMenu() {
        hero().PlayerDead();
        runFor(3.9);
        for (int f = 0; f < 30 && !gm().deadMenuOn; ++f) tick();
        ASSERT_TRUE(gm().deadMenuOn);
    }

    // A tap on a shown button, through the pointer events.
    void Tap(const engine::Ref<engine::GameObject>& button) {
        ASSERT_TRUE(Shown(button));
        engine::Vector3 c[4];
        engine::RectTransform::Of(*button.get()).GetWorldCorners(c);
        engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        auto& script = runtime().Service<engine::InputSystem>().script();
        script.At(engine::Time::frameCount() + 1).BeginTouch(0, at);
        script.At(engine::Time::frameCount() + 3).EndTouch(0, at);
        tick(4);
    }
    // From the dead menu's first stage to its last, by its next buttons.
    void WalkDeadMenuToLastStage() {
        runFor(2.6);
        Tap(gui().deadScreenNextButton);
        runFor(1.0);
        Tap(gui().deadScreenNextFinalButton);
        runFor(1.6);
    }
    // A button of the run's canvas by its path under the canvas.
    engine::Ref<engine::GameObject> CanvasButton(const std::string& path) {
        engine::Transform* t = rec().theCanvas->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    void PressCancel() {
        auto& script = runtime().Service<engine::InputSystem>().script();
        script.At(engine::Time::frameCount() + 1).Press("Cancel");
        script.At(engine::Time::frameCount() + 2).Release("Cancel");
        tick(3);
    }

    std::vector<bool> saves;  // forceCloud of each requested save
};

}  // namespace velkor::test
