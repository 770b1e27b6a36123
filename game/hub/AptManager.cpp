/*
 * Governs the hub scene from entry to exit. Awake copies stored settings into the record and the
 * sound service, then Start opens the screen that the scene controller's flags ask for and starts
 * the music. Play, arcade and language changes must first win leaving_ through BeginLeaving, so
 * only one of them goes ahead; play and arcade then fade the camera out and let WaitForFade load
 * the loading scene. The remaining handlers change the record or the stored data directly, and
 * only some of them save.
 */
#include "game/hub/AptManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "game/audio/AptSoundController.h"
#include "game/audio/GlobalSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptGUIManager.h"
#include "game/progression/QuestManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/InitializationController.h"
#include "game/state/LocalizationManager.h"

namespace velkor {

using engine::Log;
using engine::Settings;

namespace {

// A stored setting into `field`; a missing one takes `fallback`, written back when asked.
void ReadSetting(const char* key, int& field, int fallback, bool writeBack) {
    if (Settings::HasKey(key)) {
        field = Settings::GetInt(key, fallback);
        return;
    }
    field = fallback;
    if (writeBack) Settings::SetInt(key, fallback);
}

}  // namespace

// The order of the tests is the priority when several flags are set: goToCustomize with goToStats
// gives Customize. goToPixelUpgrades counts only together with goToUpgrades; alone it leads to the
// main buttons.
AptEntry AptEntryOf(const GlobalSceneController* s) {
    if (!s) return AptEntry::MainButtons;
    if (s->goToCustomize) return AptEntry::Customize;
    if (s->goToUpgrades) return s->goToPixelUpgrades ? AptEntry::PixelUpgrades : AptEntry::Upgrades;
    if (s->goToStats) return AptEntry::Stats;
    if (s->goHome) return AptEntry::Home;
    return AptEntry::MainButtons;
}

void AptManager::Awake() {
    GlobalGameController* c = Record();
    GlobalSoundController* s = GlobalSoundController::sound.get();
    // Without the record or the service (a hub loaded on its own) the values still go to the
    // store, so the next full start sees them.
    int ignored = 0;
    // With no stored value, camera shake starts at 1 and the next three settings at 0, and those
    // defaults are written to the store.
    ReadSetting("CameraShake", c ? c->cameraShakeActive : ignored, 1, true);
    ReadSetting("MuteMusic", s ? s->muteMusicActive : ignored, 0, true);
    ReadSetting("MuteEverything", s ? s->muteEverythingActive : ignored, 0, true);
    ReadSetting("ShowFPS", c ? c->frameCounterActive : ignored, 0, true);
    // A missing key leaves the record's own value in place instead of forcing a default.
    if (c && Settings::HasKey("TutorialPassed"))
        c->tutorialPassed = Settings::GetInt("TutorialPassed", c->tutorialPassed);
    // The default is not written back here. BackToGame takes a missing ControlScheme key to mean
    // that the player has not chosen yet, so storing 0 would skip the chooser.
    ReadSetting("ControlScheme", c ? c->controlScheme : ignored, 0, false);
    ReadSetting("FriendsControlScheme", c ? c->friendsControlScheme : ignored, 0, false);
    Settings::Save();
}

void AptManager::Start() {
    currentScene = engine::SceneManager::GetActiveScene().buildIndex();
    // Whatever scale the last scene left, delays in game seconds, such as that of the rate prompt,
    // run at normal pace again.
    engine::Time::SetTimeScale(1);

    // The interface started before this (it is made first), so its menus are bound by now.
    if (AptGUIManager* gui = theAptGUIManager.get()) {
        switch (AptEntryOf(GlobalSceneController::scenes.get())) {
            case AptEntry::Customize:
                gui->ToggleCustomize();
                break;
            case AptEntry::Upgrades:
                gui->ToggleUpgrades();
                break;
            case AptEntry::PixelUpgrades:
                // The shop has to be opened first, since the switch below only changes its tab.
                gui->ToggleUpgrades();
                gui->SwitchToPixelUpgrades();
                break;
            case AptEntry::Stats:
                gui->ToggleStats();
                break;
            case AptEntry::Home:
                gui->ToggleApartment();
                break;
            case AptEntry::MainButtons:
                break;
        }
    }

    // Comes after the switch, so nothing it does to the controller's flags can alter the screen
    // already chosen.
    if (GlobalSceneController* scenes = GlobalSceneController::scenes.get()) scenes->LevelLoaded();
    Sound(&GlobalSoundController::AudioFullVolume);
    Sound(&GlobalSoundController::ApartmentStart, theAptSoundController.get());
    GlobalGameController* c = Record();
    if (c) c->ApartmentStart();

    AptSoundController* sound = theAptSoundController.get();
    // The greeting is for a returning player just after launch. On the very first launch the key
    // is missing, so the other branch plays music alone and writes it; the greeting can come from
    // the second launch on.
    if (Settings::HasKey("FirstLaunchPassed") && c && c->justLaunched) {
        if (sound) {
            sound->HiAgain();
            sound->StartApartmentMusic();
        }
    } else {
        if (sound) sound->StartApartmentMusic();
        Settings::SetInt("FirstLaunchPassed", 1);
    }
}

void AptManager::Update() {
    const float cancel = engine::Input::GetAxisRaw("Cancel");
    // Turns a held key into a single press: held for 30 frames, it calls Cancel on the first, and
    // the axis must return to 0 before the next. A negative value also marks the axis as in use
    // but closes nothing.
    if (cancel != 0 && !cancelAxisInUse) {
        if (cancel > 0)
            if (AptGUIManager* gui = RecordRef(&GlobalGameController::theAptGUIManager))
                gui->Cancel();
        cancelAxisInUse = true;
    }
    if (cancel == 0) cancelAxisInUse = false;
}

// The first request wins and later ones are logged and dropped. Nothing here resets leaving_, so a
// caller that gets true must carry the departure through.
bool AptManager::BeginLeaving(const char* what) {
    if (leaving_) {
        Log::Info(std::string("Hub: ") + what + " ignored, the hub is already leaving");
        return false;
    }
    leaving_ = true;
    return true;
}

void AptManager::BackToGame() {
    const GlobalGameController* c = Record();
    if (Settings::HasKey("ControlScheme")) {
        // Claimed only once a scheme is known. Claiming before the key test would make the
        // chooser's second call fail here.
        if (!BeginLeaving("play")) return;
        if (GlobalSceneController* scenes = GlobalSceneController::scenes.get()) {
            // Level 1 leads to the second endless scene; any other level, or no record, leads to
            // the first.
            if (c && c->gameLevel == 1)
                scenes->GoToEndless2();
            else
                scenes->GoToEndless1();
        }
        Sound(&GlobalSoundController::StartGameCoin);
        if (theAptCameraController) theAptCameraController->FadeOut();
        StartCoroutine(&AptManager::WaitForFade);
        return;
    }
    // No scheme yet: the chooser first; its choice calls this again.
    if (leaving_) return;
    if (AptGUIManager* gui = theAptGUIManager.get()) {
        gui->ToggleControlsShow();
        gui->ClosePopUp(gui->gameModesMenu.get(), false);
        // Tells the interface that the chooser was opened on the way to a game rather than from
        // the settings.
        gui->controlsActiveFirstTime = true;
    }
}

void AptManager::GoToInvaders() {
    if (!BeginLeaving("arcade")) return;
    if (GlobalSceneController* scenes = GlobalSceneController::scenes.get()) scenes->GoToInvaders();
    if (theAptCameraController) theAptCameraController->FadeOut();
    StartCoroutine(&AptManager::WaitForFade);
}

// Looks at the camera's alphaOut once a frame and goes on at 0.9, short of full: 0.85 waits
// another frame. The camera is tested on each pass, so losing it ends the wait.
engine::Routine AptManager::WaitForFade() {
    // Without a camera there is no fade to wait for.
    while (theAptCameraController && theAptCameraController->alphaOut < 0.9f)
        co_await engine::NextFrame{};
    // The loading panel is up before the fade is switched off, so the hub is not seen again while
    // the scene loads.
    if (AptGUIManager* gui = theAptGUIManager.get()) gui->ChangeScene();
    if (theAptCameraController) theAptCameraController->fadeOut = false;
    engine::SceneManager::LoadScene("LoadingScene");
}

void AptManager::ChooseGameMode(int chosenGameMode) {
    GlobalGameController* c = Record();
    if (!c) return;
    // The record changes first, then the save and the button redraw follow, so both work with the
    // new mode.
    c->gameMode = chosenGameMode;
    c->SaveGame(false);
    if (theAptGUIManager) theAptGUIManager->UpdateGameModeButtons();
}

void AptManager::ChooseGameLevel(int chosenGameLevel) {
    GlobalGameController* c = Record();
    if (!c) return;
    c->gameLevel = chosenGameLevel;
    c->SaveGame(false);
    if (theAptGUIManager) theAptGUIManager->UpdateGameLevelButtons();
}

void AptManager::ChangeLanguage(const std::string& key) {
    if (!BeginLeaving("language change")) return;
    LocalizationManager* loc = LocalizationManager::instance.get();
    if (key == "auto") {
        // The explicit choice is removed before the automatic one. "auto" then builds
        // "localizedText_auto.json", which fails the file test below and ends in
        // ToggleLanguageShow.
        Settings::DeleteKey("LanguageFile");
        if (loc) loc->AutoSetLanguage();
    }
    // The six keys name the six files; "auto" and anything else name none.
    const std::string file = "localizedText_" + key + ".json";
    if (LocalizationManager::IsLanguageFile(file)) {
        Settings::SetString("LanguageFile", file);
        if (loc) loc->LoadLocalizedText(file);
    } else if (theAptGUIManager) {
        theAptGUIManager->ToggleLanguageShow();
    }
    // Reached on every path, unknown keys included. As leaving_ is now set, play and arcade
    // requests are ignored from here on.
    if (theAptCameraController) theAptCameraController->FadeOut();
    if (theAptGUIManager) theAptGUIManager->NewLanguageChosen();
}

void AptManager::QuitGame() {
    engine::Application::Quit();
}

void AptManager::RestartScene() {
    // currentScene is filled in Start; while it is negative, the active scene's index is used
    // instead.
    engine::SceneManager::LoadScene(currentScene >= 0
                                        ? currentScene
                                        : engine::SceneManager::GetActiveScene().buildIndex());
}

void AptManager::Add1KPixels() {
    // Changes memory only, without a save. The interface shows the new sum at its next Update.
    if (GlobalGameController* c = Record()) c->currentMoney = SaturatingAdd(c->currentMoney, 1000);
}

void AptManager::Add10KPixels() {
    if (GlobalGameController* c = Record()) c->currentMoney = SaturatingAdd(c->currentMoney, 10000);
}

void AptManager::ErasePixels() {
    if (GlobalGameController* c = Record()) c->currentMoney = 0;
}

void AptManager::EraseSaveData() {
    // Only the file goes; the progress in memory stays until the next launch reads no file.
    std::error_code ec;
    const std::string path = InitializationController::SaveFilePath();
    // A file that isn't there counts as success and logs nothing. Both calls report through ec
    // rather than throwing, so a locked file costs a warning and the money is still cleared.
    if (std::filesystem::exists(path, ec) && !std::filesystem::remove(path, ec))
        Log::Warning("Test panel: could not delete " + path + ": " + ec.message());
    if (GlobalGameController* c = Record()) c->currentMoney = 0;
}

void AptManager::EraseQuestData() {
    if (QuestManager* q = QuestManager::instance.get()) q->ResetAllQuests();
}

void AptManager::EraseLevelData() {
    // Done even without a record. With the key gone, the next slide up to the apartment counts as
    // a first visit and opens the tutorial.
    Settings::DeleteKey("LastApartmentVisitLevel");
    GlobalGameController* c = Record();
    if (!c) return;
    // Levels start from 1 and experience from 0; the save comes after both, so it doesn't hold a
    // mix of old and new.
    c->currentLevel = 1;
    c->currentXp = 0;
    c->SaveGame(false);
}

}  // namespace velkor
