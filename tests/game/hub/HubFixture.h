#pragma once
// The real hub scene "Apartment_1" loaded headless over the services the first scene would
// leave behind: the record, the sound service, the route flags and the language table.
#include <memory>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "game/audio/AptSoundController.h"
#include "game/audio/GlobalSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/LocalizationManager.h"
#include "game/state/SaveWriter.h"
#include "game/state/SkinService.h"
#include "tests/game/audio/SoundFixture.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// Counts the save requests instead of writing.
class CountingSaves : public SaveWriter {
  public:
    explicit CountingSaves(int& count) : count_(count) {}
    void Save(GlobalGameController&, bool) override { ++count_; }

  private:
    int& count_;
};

class HubTest : public HeadlessTest {
  public:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        InstallSceneTable();
    }

    // The persistent services; `skins` installs a catalogue of that dog kind (-1: none).
    void MakeServices(int skins = -1) {
        auto* g = engine::GameObject::Create("GlobalGameController");
        auto* r = g->AddComponent<GlobalGameController>();
        r->saveWriter = std::make_shared<CountingSaves>(saves);
        AddServiceSounds(*g->AddComponent<GlobalSoundController>());
        g->AddComponent<LocalizationManager>()->LoadLocalizedText("localizedText_en.json");
        engine::GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
        if (skins >= 0) {
            dogSkins = g->AddComponent<DogSkins>();
            dogSkins->ready = true;
            dogSkins->dogType = skins;
            SkinService::current = dogSkins;
        }
    }
    // Builds the hub and runs its first frame (every start step).
    void LoadHub() {
        runtime().LoadSceneNow(kSceneApartment);
        tick();
    }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    GlobalGameController& rec() { return *GlobalGameController::control; }
    GlobalSoundController& service() { return *GlobalSoundController::sound; }
    GlobalSceneController& scenes() { return *GlobalSceneController::scenes; }
    AptManager& manager() { return *engine::FindObjectOfType<AptManager>(); }
    AptGUIManager& gui() { return *engine::FindObjectOfType<AptGUIManager>(); }
    AptSoundController& sound() { return *engine::FindObjectOfType<AptSoundController>(); }
    AptCameraController& camera() { return *engine::FindObjectOfType<AptCameraController>(); }
    static bool Playing(const engine::Ref<engine::AudioSource>& s) { return s && s->isPlaying(); }

    int saves = 0;
    DogSkins* dogSkins = nullptr;
};

}  // namespace velkor::test
