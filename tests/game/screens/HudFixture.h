#pragma once
// The real run scene, started, with the run HUD's sound cues recorded and, unless a test wants
// the meet-enemy cards, every enemy kind already met so no card stops the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/enemies/EnemyCues.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/world/MiscGenerator.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {

class HudTest : public ScreensTest {
  public:
    using Field = engine::Ref<engine::GameObject> GUIManager::*;

    void Begin(int mode = 0, int friendsScheme = 0, bool enemiesMet = true) {
        GlobalGameController& r = MakeRecord();
        r.gameMode = mode;
        r.friendsControlScheme = friendsScheme;
        Load();
        if (enemiesMet)
            for (int GlobalGameController::*met :
                 {&GlobalGameController::zededMet, &GlobalGameController::hammerMet,
                  &GlobalGameController::hackMet, &GlobalGameController::mikeMet,
                  &GlobalGameController::droneMet, &GlobalGameController::middroneMet,
                  &GlobalGameController::superdroneMet})
                rec().*met = 1;
        cues.clear();
        ear_ = engine::GameObject::Create("CueEar");
        gui().onSoundCue.Connect(*ear_, [this](const char* cue) { cues.emplace_back(cue); });
        StartRun();
    }

    // Game time, with the hero kept shielded so no enemy ends the run meanwhile.
    void Play(double seconds) {
        double played = 0;
        while (played < seconds - 1e-4) {
            if (!hero().shieldActive) hero().StartShield();
            tick();
            played += engine::Time::deltaTime();
        }
    }
    // Real time, frame by frame, whatever the time scale.
    void Real(double seconds) {
        for (double t = 0; t < seconds - 1e-4; t += kFrame) tick();
    }

    bool On(Field f) { return (gui().*f) && (gui().*f)->activeSelf(); }
    MiscGenerator& misc() { return *rec().theMiscGenerator; }
    EnemyGenerator& spawner() { return *gui().enemySpawner; }
    EnemyCues& enemyCues() { return *gui().enemyCues; }

    std::vector<std::string> cues;

  private:
    engine::GameObject* ear_ = nullptr;
};

}  // namespace velkor::test
