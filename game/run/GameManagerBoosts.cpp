// What the run menus' buttons ask of the run controller: boosts for the next run, the next run's
// mode and world, the two restarts, leaving for the hub, quitting and the shared score's text.
#include "game/run/GameManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"
#include "game/progression/QuestManager.h"
#include "game/run/CameraController.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"

namespace velkor {

namespace {

using S = GlobalSoundController;

// Pointers to members let one index pick a flag in any record. The order is a contract: the Buy
// methods below pass these positions, 0 for floppy restore up to 4 for more dash. A larger
// kBoostCount without a new entry would leave a null member pointer here.
constexpr bool GlobalGameController::*kBoostFlags[kBoostCount] = {
    &GlobalGameController::floppyRestoreActive, &GlobalGameController::tripleJumpActive,
    &GlobalGameController::fourFloppiesActive, &GlobalGameController::startWithAFriendActive,
    &GlobalGameController::spawnMoreDashActive};

// Sits outside 0..4, so it can't be mistaken for a position in kBoostFlags.
constexpr int kRandomBoost = -1;

// Run before each new flag is set, which keeps at most one boost active.
void ClearBoosts(GlobalGameController& c) {
    for (bool GlobalGameController::*flag : kBoostFlags) c.*flag = false;
}

void UpdateQuestsToShow() {
    if (QuestManager* quests = QuestManager::instance.get()) quests->UpdateCurrentQuestsToShow();
}

}  // namespace

void GameManager::BuyFloppyRestore() { BuyBoost(0, kChosenBoostCost); }
void GameManager::BuyTripleJump() { BuyBoost(1, kChosenBoostCost); }
void GameManager::BuyFourFloppies() { BuyBoost(2, kChosenBoostCost); }
void GameManager::BuyStartWithAFriend() { BuyBoost(3, kChosenBoostCost); }
void GameManager::BuySpawnMoreDash() { BuyBoost(4, kChosenBoostCost); }
// Both random purchases draw in the same way and differ in price alone: 500 or 250 pixels.
void GameManager::BuyRandomBoost() { BuyBoost(kRandomBoost, kRandomBoostCost); }
void GameManager::BuyDiscountedRandomBoost() { BuyBoost(kRandomBoost, kDiscountedBoostCost); }

// The price is checked before anything changes, so a refusal leaves pixels and boosts as they
// were. With 700 pixels a chosen boost leaves 50; with 600 the player gets the notice and the
// error sound.
void GameManager::BuyBoost(int index, int cost) {
    GlobalGameController* c = Record();
    if (!c) {
        engine::Log::Error("A boost was bought without the game-state record");
        return;
    }
    // Strictly less: exactly 650 pixels still buy a 650 boost.
    if (c->currentMoney < cost) {
        onGUINotEnoughMoney.Emit();
        RunSound(&SoundController::UIErrorSound);
        return;
    }
    c->currentMoney -= cost;
    // One boost at a time: an unplayed one is replaced, its pixels gone.
    ClearBoosts(*c);
    // Drawn after the price is taken, from all five boosts, so the one just cleared can come up
    // again. The draw must stay below kBoostCount, as the index goes straight into the table.
    if (index == kRandomBoost) index = engine::Random::Range(0, kBoostCount);
    c->*kBoostFlags[index] = true;
    BoostBought();
}

void GameManager::GetFreeRandomBoost() {
    GlobalGameController* c = Record();
    if (!c) {
        engine::Log::Error("The free boost was asked for without the game-state record");
        return;
    }
    // A second tap while the pop-up closes must not give another.
    if (c->cheatTutorialShown) {
        engine::Log::Warning("The free boost has already been given");
        onGUICloseBoostsTutorial.Emit();
        return;
    }
    ClearBoosts(*c);
    c->*kBoostFlags[engine::Random::Range(0, kBoostCount)] = true;
    // Set before BoostBought so that the save made there also records the gift as given.
    c->cheatTutorialShown = true;
    BoostBought();
    onGUICloseBoostsTutorial.Emit();
}

// Shared last step of paid and free boosts. Callers change the record first, so this one save
// covers the pixels, the flags and the gift mark before the screens are told.
void GameManager::BoostBought() {
    if (GlobalGameController* c = Record()) c->SaveGame(false);
    onGUIUpdateModifiers.Emit();
    onGUIOpenBoostBoughtMenu.Emit();
}

// Steps through the modes the player's level has opened. At level 12 the presses go 0, 1, 2, 0; at
// level 8 they go 0, 1, 0; below level 6 mode 0 stays put.
void GameManager::CycleGameMode() {
    GlobalGameController* c = Record();
    if (!c) return;
    int next = c->gameMode;
    switch (c->gameMode) {
        case 2:
            next = 0;
            break;
        case 1:
            next = c->currentLevel >= 12 ? 2 : 0;
            break;
        case 0:
            next = c->currentLevel >= 6 ? 1 : 0;
            break;
        default:
            // A save from elsewhere: back to normal.
            next = 0;
            break;
    }
    // A locked mode leaves the choice unchanged, so nothing is saved or redrawn.
    if (next == c->gameMode) return;
    c->gameMode = next;
    c->SaveGame(false);
    onGUIUpdateGameModeText.Emit();
}

void GameManager::CycleGameLevel() {
    GlobalGameController* c = Record();
    if (!c) return;
    // World 1 needs level 8. From any other world than 0 the result is 0, whatever the level.
    int next = c->gameLevel == 0 && c->currentLevel >= 8 ? 1 : 0;
    if (next == c->gameLevel) return;
    c->gameLevel = next;
    c->SaveGame(false);
    onGUIUpdateGameLevelImage.Emit();
}

// World 0 gives build index 3 and world 1 gives 4; a value such as 2 or -1 is logged and gives 3.
int GameManager::RunSceneIndex(int world) const {
    if (world < 0 || world >= static_cast<int>(runningScenesIndexes.size())) {
        engine::Log::Warning("No run scene for world " + std::to_string(world) + ": world 0 runs");
        world = 0;
    }
    return runningScenesIndexes[static_cast<size_t>(world)];
}

// Leaves the boost flags alone, unlike the restart from pause, since a boost may just have been
// bought for the run about to load.
void GameManager::ResetFromDead() {
    GlobalGameController* c = Record();
    Sound(&S::AudioFullVolume);
    // Death slows the game to half speed, so normal speed is put back before the next run loads.
    engine::Time::SetTimeScale(1);
    if (c) c->ResetGame();
    Sound(&S::ResetGame);
    onGUIChangeScene.Emit();
    UpdateQuestsToShow();
    Sound(&S::StartGameCoin);
    engine::SceneManager::LoadScene(RunSceneIndex(c ? c->gameLevel : 0));
}

void GameManager::ResetFromPause() {
    GlobalGameController* c = Record();
    Sound(&S::AudioFullVolume);
    engine::Time::SetTimeScale(1);
    if (c) {
        c->ResetGame();
        // The abandoned run's boost is lost.
        ClearBoosts(*c);
        // Saved after both the reset and the clearing, so the stored record no longer holds the
        // dropped boost.
        c->SaveGame(false);
    }
    Sound(&S::ResetGame);
    onGUIChangeScene.Emit();
    UpdateQuestsToShow();
    engine::SceneManager::LoadScene(RunSceneIndex(c ? c->gameLevel : 0));
}

void GameManager::LoadMainMenu(MainMenuDestination destination) {
    LeaveForTheHub(destination, false);
}

void GameManager::LoadApartmentFromPause() {
    LeaveForTheHub(MainMenuDestination::Apartment, true);
}

// Common way out for the dead and pause menus; dropBoost is true just for the pause menu, whose
// run is abandoned.
void GameManager::LeaveForTheHub(MainMenuDestination destination, bool dropBoost) {
    onGUIChangeScene.Emit();
    Sound(&S::AudioFullVolume);
    UpdateQuestsToShow();
    if (CameraController* cam = RecordRef(&GlobalGameController::theCameraController))
        cam->DefaultFrameRate();
    GlobalGameController* c = Record();
    if (c) {
        c->ResetGame();
        if (dropBoost) {
            ClearBoosts(*c);
            c->SaveGame(false);
        }
    }
    Sound(&S::ResetGame);
    engine::Time::SetTimeScale(1);
    // Every destination loads the same loading scene, so the route has to be chosen before that
    // load.
    if (GlobalSceneController* routing = GlobalSceneController::scenes.get()) {
        using D = MainMenuDestination;
        switch (destination) {
            case D::Apartment:
                routing->GoToApartment1();
                break;
            case D::Customize:
                routing->GoToCustomize();
                break;
            case D::Upgrades:
                routing->GoToUpgrades();
                break;
            case D::PixelUpgrades:
                routing->GoToPixelUpgrades();
                break;
            case D::Stats:
                routing->GoToStats();
                break;
            case D::Home:
                routing->GoHome();
                break;
        }
    } else {
        engine::Log::Error("Leaving the run without scene routing: the loading scene has no route");
    }
    // Loaded even when routing is missing, so the player still leaves the run.
    engine::SceneManager::LoadScene("LoadingScene");
}

void GameManager::QuitGame() {
    engine::Application::Quit();
}

std::string GameManager::ShareText(float scoreCount, int gameMode, const std::string& address) {
    // Any mode other than 1 or 2 gets the plain wording. Each wording ends in a space, which keeps
    // the address apart from the tag.
    const char* wording = gameMode == 1   ? " points in hardcore #Velkor! "
                          : gameMode == 2 ? " points in rage #Velkor! "
                                          : " points in #Velkor! ";
    // A score of 1234.5 becomes 1234 and 1235.5 becomes 1236.
    return "I scored " + std::to_string(engine::RoundToInt64(scoreCount)) + wording + address;
}

void GameManager::ShareScoreScreenshot() {
    GlobalGameController* c = Record();
    ScoreManager* score = RecordRef(&GlobalGameController::theScoreManager);
    // Without a score manager the text reports 0 points, and without the record it uses the mode 0
    // wording.
    onShareScore.Emit(
        ShareText(score ? score->scoreCount : 0, c ? c->gameMode : 0, webPageAddress));
}

}  // namespace velkor
