#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AptSoundController.h"
#include "game/audio/GlobalSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/progression/QuestManager.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"

namespace velkor {

namespace {

using Number = AptGUIManager::StatNumber;
using Row = AptGUIManager::StatRow;
using Record_ = GlobalGameController;

Number Whole(int64_t v) { return {.whole = v}; }
Number Real(double v) { return {.isReal = true, .real = v}; }
Number Rounded(float v) { return Whole(engine::RoundToInt64(v)); }
Number Heading(const Record_&) { return {.none = true}; }

// Hits per shot as a percentage, to two decimals (halves to even, as the default rounding does).
Number Accuracy(const Record_& c) {
    const float shotsFired = static_cast<float>(c.totalShots);
    const float enemiesHit = static_cast<float>(c.totalEnemyHits);
    double shootingAccuracy = 0;
    if (shotsFired >= 1) shootingAccuracy = static_cast<double>(enemiesHit) / shotsFired * 100.0;
    return Real(std::nearbyint(shootingAccuracy * 100.0) / 100.0);
}

Number CompletedMissions(const Record_&) {
    QuestManager* q = QuestManager::instance.get();
    return Whole(q ? static_cast<int64_t>(q->completedQuests.size()) : 0);
}

#define STAT_WHOLE(f) [](const Record_& c) { return Whole(c.f); }
#define STAT_ROUNDED(f) [](const Record_& c) { return Rounded(c.f); }

// Every line of the statistics page, in the page's order.
const Row kRows[] = {
    {"highScoreText", nullptr, STAT_ROUNDED(highScore), ""},
    {"highScoreHcText", nullptr, STAT_ROUNDED(hcHighScore), ""},
    {"highScoreRmText", nullptr, STAT_ROUNDED(rmHighScore), ""},
    {"timesRanText", nullptr, STAT_WHOLE(timesPlayed), ""},
    {"timesRanHcText", nullptr, STAT_WHOLE(hcTimesPlayed), ""},
    {"timesRanRmText", nullptr, STAT_WHOLE(rmTimesPlayed), ""},
    {"objectivesCompletedText", "stats_objectives", CompletedMissions, "", true},
    {"totalDistanceText", "stats_distance",
     [](const Record_& c) {
         return Real(static_cast<double>(engine::RoundToInt64(c.totalDistanceRan)) / 1000.0);
     },
     " KM"},
    {"maxRunDistance", "stats_max_run", STAT_ROUNDED(maxRunDistance), " M"},
    {"maxRunDistanceHc", "stats_max_run_hc", STAT_ROUNDED(hcMaxRunDistance), " M"},
    {"lifetimeScoreText", "stats_lifetime_score", STAT_WHOLE(lifetimeScore), ""},
    {"totalPixelsText", "stats_pixels", STAT_ROUNDED(totalPixelsCollected), ""},
    {"totalPowerupsText", "stats_powerups", STAT_WHOLE(totalPowerupsCollected), ""},
    {"totalJumpsText", "stats_jumps", STAT_WHOLE(totalTimesJumped), ""},
    {"totalDashesText", "stats_dashes", STAT_WHOLE(totalTimesDashed), ""},
    {"totalShotsText", "stats_shots", STAT_WHOLE(totalShots), ""},
    {"totalHitsText", "stats_hits", STAT_WHOLE(totalEnemyHits), ""},
    {"totalAccuracyText", "stats_accuracy", Accuracy, "%"},
    {"totalEnemiesText", "stats_enemies", STAT_WHOLE(totalEnemiesKilled), ""},
    {"totalEnemiesKilledByFriendsText", "stats_killed_by_friends",
     STAT_WHOLE(totalEnemiesKilledWithFriendsPowers), ""},
    {"totalEnemiesKilledByDashText", "stats_killed_by_dash", STAT_WHOLE(totalEnemiesKilledWithDash),
     ""},
    {"totalEnemiesKilledByKittText", "stats_killed_by_car", STAT_WHOLE(totalEnemiesKilledWithKitt),
     ""},
    {"totalCindysText", "stats_cindys", STAT_WHOLE(totalCindysKilled), ""},
    {"totalHammersText", "stats_hammers", STAT_WHOLE(totalHammersKilled), ""},
    {"totalHacksText", "stats_hacks", STAT_WHOLE(totalHacksKilled), ""},
    {"totalDronesText", "stats_drones", STAT_WHOLE(totalDronesKilled), ""},
    {"totalMidDronesText", "stats_mid_drones", STAT_WHOLE(totalMidDronesKilled), ""},
    {"totalSuperDronesText", "stats_super_drones", STAT_WHOLE(totalSuperDronesKilled), ""},
    {"totalRobodogsText", "stats_robodogs", STAT_WHOLE(totalMikesKilled), ""},
    {"totalFreezeText", "stats_freeze", STAT_WHOLE(totalFreezeEnemiesCollected), ""},
    {"totalShieldText", "stats_shield", STAT_WHOLE(totalDogShieldsCollected), ""},
    {"totalMagnetText", "stats_magnet", STAT_WHOLE(totalMoneyMagnetsCollected), ""},
    {"totalTripleText", "stats_triple", STAT_WHOLE(totalTripleBulletsCollected), ""},
    {"maxTimeWithoutKillsText", "stats_without_kills",
     STAT_ROUNDED(maxDistanceWithoutKillingEnemies), " M"},
    {"maxTimeWithoutPixelsText", "stats_without_pixels", STAT_ROUNDED(maxDistanceWithoutPixels),
     " M"},
    {"maxTimeWithoutPowerupsText", "stats_without_powerups",
     STAT_ROUNDED(maxDistanceWithoutPowerups), " M"},
    {"totalBonusText", "stats_bonus", STAT_WHOLE(timesReachedBonusLevel), ""},
    {"totalKittText", "stats_car", STAT_WHOLE(timesMetKitt), ""},
    {"totalLavaFloorsStartedText", "stats_lava_started", STAT_WHOLE(totalLavaFloorsStarted), ""},
    {"totalLavaFloorsSurvivedText", "stats_lava_survived", STAT_WHOLE(totalLavaFloorsSurvived),
     ""},
    {"totalFriendsSavedText", "stats_friends_saved", STAT_WHOLE(totalFriendsSaved), ""},
    {"totalFriendsPowersUsedText", "stats_friends_powers", STAT_WHOLE(totalFriendsPowersUsed), ""},
    {"friendShockwaveText", "stats_friend_shockwave", Heading, "", false, true},
    {"friendShockwaveSavedText", "stats_friend_saved", STAT_WHOLE(totalFriendShockwaveSaved), ""},
    {"friendShockwavePowerUsedText", "stats_friend_power_used",
     STAT_WHOLE(totalFriendShockwavePowerUsed), ""},
    {"friendShooterText", "stats_friend_shooter", Heading, "", false, true},
    {"friendShooterSavedText", "stats_friend_saved", STAT_WHOLE(totalFriendShooterSaved), ""},
    {"friendShooterPowerUsedText", "stats_friend_power_used",
     STAT_WHOLE(totalFriendShooterPowerUsed), ""},
    {"friendRunnerText", "stats_friend_runner", Heading, "", false, true},
    {"friendRunnerSavedText", "stats_friend_saved", STAT_WHOLE(totalFriendRunnerSaved), ""},
    {"friendRunnerPowerUsedText", "stats_friend_power_used",
     STAT_WHOLE(totalFriendRunnerPowerUsed), ""},
    {"timesCheckedStatsText", "stats_times_checked", STAT_WHOLE(timesCheckedStats), "", true},
};

#undef STAT_WHOLE
#undef STAT_ROUNDED

bool Shown(const AptGUIManager::Object& o) { return o && o->activeSelf(); }
void Show(const AptGUIManager::Object& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
GlobalSoundController* Sound() { return GlobalSoundController::sound.get(); }
void MenuPopUpSound() {
    if (GlobalSoundController* s = Sound()) s->MenuPopUp();
}
int ByteOf(int opacity) { return opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity); }

// Closing the scheme chooser in any way but a choice ends the play button's first choice, so a
// later choice from the settings starts no run.
class ControlsChooserWatch : public engine::Component {
  public:
    engine::Ref<AptGUIManager> gui;
    void OnDisable() override {
        if (AptGUIManager* g = gui.get()) g->controlsActiveFirstTime = false;
    }
};

void WatchControls(AptGUIManager& gui) {
    engine::GameObject* c = gui.controls.get();
    if (!c || c->GetComponent<ControlsChooserWatch>()) return;
    c->AddComponent<ControlsChooserWatch>()->gui = engine::Ref<AptGUIManager>(&gui);
}

}  // namespace

std::span<const AptGUIManager::StatRow> AptGUIManager::StatRows() { return kRows; }

std::string AptGUIManager::StatLine(const std::string& label, const StatNumber& value,
                                    const char* unit, char separator) {
    if (value.none) return label;
    std::string number = value.isReal ? engine::FormatNumber(value.real, separator)
                                      : engine::FormatNumber(value.whole);
    std::string line = label.empty() ? number : label + ": " + number;
    return line + unit;
}

void AptGUIManager::StartSettings() {
    hubBuildIndex_ = engine::SceneManager::GetActiveScene().buildIndex();
    WatchControls(*this);
    TakeStatistics();
    UpdatePixelUpgrades();
    Invoke(&AptGUIManager::UpdateStatsText, 0.5f);
    Invoke(&AptGUIManager::SetUpGameModeButtons, 0.5f);
    Invoke(&AptGUIManager::SetUpGameLevelButtons, 0.5f);
}

// ---- Settings toggles ----

void AptGUIManager::WriteSetting(const char* key, int value) {
    engine::Settings::SetInt(key, value);
    if (!engine::Settings::Save()) engine::Log::Warning(std::string("Settings: could not store ") + key);
}

namespace {
// The three plain switches of the record.
template <int GlobalGameController::*Field>
void Flip(AptGUIManager& gui, const char* key, void (AptGUIManager::*write)(const char*, int)) {
    GlobalGameController* c = Record();
    if (!c) return engine::Log::Warning(std::string("Settings: no game record for ") + key);
    const int next = c->*Field != 0 ? 0 : 1;
    (gui.*write)(key, next);
    c->*Field = next;
}
}  // namespace

void AptGUIManager::ToggleFrameCounter() {
    Flip<&GlobalGameController::frameCounterActive>(*this, "ShowFPS", &AptGUIManager::WriteSetting);
}
void AptGUIManager::ToggleCameraShake() {
    Flip<&GlobalGameController::cameraShakeActive>(*this, "CameraShake",
                                                   &AptGUIManager::WriteSetting);
}
void AptGUIManager::TogglePostProcessing() {
    Flip<&GlobalGameController::postProcessingActive>(*this, "PostProcessing",
                                                      &AptGUIManager::WriteSetting);
}

void AptGUIManager::ToggleVibration() {
    GlobalGameController* c = Record();
    if (!c) return engine::Log::Warning("Settings: no game record for Vibration");
    if (c->vibrationEnabled == 0) {
        WriteSetting("Vibration", 1);
        c->vibrationEnabled = 1;
        PlayHaptic(engine::HapticCue::MediumImpact);  // a sample of what is now on
    } else {
        WriteSetting("Vibration", 0);
        c->vibrationEnabled = 0;
    }
}

void AptGUIManager::MuteMusic() {
    GlobalSoundController* s = Sound();
    AptSoundController* hubSound = theAptSoundController.get();
    const bool muted = s ? s->muteMusicActive != 0 : engine::Settings::GetInt("MuteMusic") != 0;
    WriteSetting("MuteMusic", muted ? 0 : 1);
    if (s) s->muteMusicActive = muted ? 0 : 1;
    else engine::Log::Warning("Settings: no sound service for MuteMusic");
    if (!hubSound) return engine::Log::Warning("Settings: no hub sound for MuteMusic");
    if (muted) hubSound->ApartmentUnmute();
    else hubSound->ApartmentMute();
}

void AptGUIManager::MuteEverything() {
    GlobalSoundController* s = Sound();
    if (!s) {
        engine::Log::Warning("Settings: no sound service for MuteEverything");
        WriteSetting("MuteEverything", engine::Settings::GetInt("MuteEverything") != 0 ? 0 : 1);
        return;
    }
    // Both flags follow; "MuteMusic" stays as stored and is read again at the next hub.
    const int next = s->muteEverythingActive != 0 ? 0 : 1;
    WriteSetting("MuteEverything", next);
    s->muteEverythingActive = next;
    s->muteMusicActive = next;
    if (next) s->MuteEverything();
    else s->UnmuteEverything();
}

// ---- Control schemes ----

void AptGUIManager::ToggleControlScheme(int scheme, int friendsScheme) {
    engine::Settings::SetInt("ControlScheme", scheme);
    WriteSetting("FriendsControlScheme", friendsScheme);
    if (GlobalGameController* c = Record()) {
        c->controlScheme = scheme;
        c->friendsControlScheme = friendsScheme;
    } else {
        engine::Log::Warning("Settings: no game record for ControlScheme");
    }
    ToggleControlsShow();
}

void AptGUIManager::ToggleControlScheme0() { ToggleControlScheme(0, 0); }
void AptGUIManager::ToggleControlScheme1() { ToggleControlScheme(1, 0); }
void AptGUIManager::ToggleControlScheme2() { ToggleControlScheme(2, 0); }
void AptGUIManager::ToggleControlScheme3() { ToggleControlScheme(3, 1); }

void AptGUIManager::ToggleFriendsControlScheme() {
    GlobalGameController* c = Record();
    if (!c) return engine::Log::Warning("Settings: no game record for FriendsControlScheme");
    const int next = c->friendsControlScheme == 0 ? 1 : 0;
    WriteSetting("FriendsControlScheme", next);
    c->friendsControlScheme = next;
}

void AptGUIManager::ToggleControlsShow() {
    if (!controls) return engine::Log::Warning("AptGUIManager.controls: no scheme chooser");
    WatchControls(*this);
    const bool firstTime = controlsActiveFirstTime;
    if (Shown(controls) && !firstTime) {
        ClosePopUp(controls.get(), false);
    } else if (!Shown(controls)) {
        OpenPopUp(controls.get());
        MenuPopUpSound();
    } else {
        ClosePopUp(controls.get(), false);
        if (AptManager* m = theAptManager.get()) m->BackToGame();
        controlsActiveFirstTime = false;
    }
}

// ---- Language ----

void AptGUIManager::ToggleLanguageShow() {
    if (Shown(language)) {
        ClosePopUp(language.get(), false);
        return;
    }
    OpenPopUp(language.get());
    MenuPopUpSound();
    Show(languageBackButton, true);
}

void AptGUIManager::NewLanguageChosen() {
    Show(languageBackButton, false);
    StartCoroutine(&AptGUIManager::WaitForLocalizationToLoad);
}

engine::Routine AptGUIManager::WaitForLocalizationToLoad() {
    if (!theAptCameraController)
        engine::Log::Warning("AptGUIManager.theAptCameraController: no fade to wait for");
    while (AptCameraController* cam = theAptCameraController.get()) {
        if (cam->alphaOut >= 0.9f) break;
        co_await engine::NextFrame{};
    }
    ClosePopUp(language.get(), false);
    CloseMenu(settings.get());
    ChangeScene();
    if (AptCameraController* cam = theAptCameraController.get()) cam->fadeOut = false;
    if (!LocalizationManager::instance)
        engine::Log::Warning("AptGUIManager: no localisation to wait for");
    while (LocalizationManager* l = LocalizationManager::instance.get()) {
        if (l->GetIsReady()) break;
        co_await engine::NextFrame{};
    }
    if (hubBuildIndex_ < 0) hubBuildIndex_ = engine::SceneManager::GetActiveScene().buildIndex();
    engine::SceneManager::LoadScene(hubBuildIndex_);
}

// ---- Modes and worlds ----

void AptGUIManager::OpenGameModeMenu() {
    UpdateGameModeButtons();
    UpdateGameLevelButtons();
    OpenPopUp(gameModesMenu.get());
    MenuPopUpSound();
}

void AptGUIManager::CloseGameModeMenu() { ClosePopUp(gameModesMenu.get(), false); }
void AptGUIManager::CloseGameModeMenuForControls() { ClosePopUp(gameModesMenu.get(), false); }

namespace {
int PlayerLevel() {
    GlobalGameController* c = Record();
    return c ? c->currentLevel : 1;
}
// "Open" shows the real button and hides its locked counterpart; "locked" the reverse.
void Unlock(const AptGUIManager::Object& button, const AptGUIManager::Object& locked, bool open) {
    Show(button, open);
    Show(locked, !open);
}
}  // namespace

void AptGUIManager::SetUpGameModeButtons() {
    const int level = PlayerLevel();
    Unlock(hardcoreGMButton, hardcoreGMLockedButton, level > 5);
    Unlock(rageGMButton, rageGMLockedButton, level > 11);
    UpdateGameModeButtons();
}

void AptGUIManager::UpdateGameModeButtons() {
    SetAllGameModeButtonsInactive();
    GlobalGameController* c = Record();
    switch (c ? c->gameMode : 0) {
        case 0:
            SetImageOpacity(normalGMButton.get(), selectedButtonOpacity);
            SetTextOpacity(normalGMButtonText.get(), selectedButtonOpacity);
            break;
        case 1:
            SetImageOpacity(hardcoreGMButton.get(), selectedButtonOpacity);
            SetTextOpacity(hardcoreGMButtonText.get(), selectedButtonOpacity);
            break;
        case 2:
            SetImageOpacity(rageGMButton.get(), selectedButtonOpacity);
            SetTextOpacity(rageGMButtonText.get(), selectedButtonOpacity);
            break;
        default: break;
    }
}

void AptGUIManager::SetAllGameModeButtonsInactive() {
    for (const Object* b : {&normalGMButton, &hardcoreGMButton, &rageGMButton})
        SetImageOpacity(b->get(), deselectedButtonOpacity);
    for (const auto* t : {&normalGMButtonText, &hardcoreGMButtonText, &rageGMButtonText})
        SetTextOpacity(t->get(), deselectedButtonOpacity);
}

void AptGUIManager::SetUpGameLevelButtons() {
    Unlock(vaporwaveGLButton, vaporwaveGLLockedButton, PlayerLevel() > 7);
    UpdateGameLevelButtons();
}

void AptGUIManager::UpdateGameLevelButtons() {
    SetAllGameLevelButtonsInactive();
    GlobalGameController* c = Record();
    switch (c ? c->gameLevel : 0) {
        case 0:
            SetImageOpacity(regularGLButton.get(), selectedButtonOpacity);
            SetImageOpacity(regularGLBorder.get(), selectedButtonOpacity);
            break;
        case 1:
            SetImageOpacity(vaporwaveGLButton.get(), selectedButtonOpacity);
            SetImageOpacity(vaporwaveGLBorder.get(), selectedButtonOpacity);
            break;
        default: break;
    }
}

void AptGUIManager::SetAllGameLevelButtonsInactive() {
    for (const Object* b : {&regularGLButton, &regularGLBorder, &vaporwaveGLButton, &vaporwaveGLBorder})
        SetImageOpacity(b->get(), deselectedButtonOpacity);
}

void AptGUIManager::SetImageOpacity(engine::GameObject* object, int opacity) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>())
        image->color.a = static_cast<float>(ByteOf(opacity)) / 255.0f;
}

void AptGUIManager::SetTextOpacity(engine::Text* text, int opacity) {
    if (text) text->color.a = static_cast<float>(ByteOf(opacity)) / 255.0f;
}

// ---- Coin upgrades ----

void AptGUIManager::UpdatePixelUpgrades() {
    GlobalGameController* c = Record();
    const int level = c ? c->currentLevel : 1;
    auto blocks = [](bool bought, bool unlockable, const Object& locked, const Object& buy,
                     const Object& upgrade) {
        Show(upgrade, bought);
        Show(buy, !bought && unlockable);
        Show(locked, !bought && !unlockable);
    };
    blocks(c && c->doubleCoinsBought == 1, level > 8, doubleCoinsLockedMenu, buyDoubleCoinsMenu,
           upgradeDoubleCoinsMenu);
    blocks(c && c->tripleCoinsBought == 1, level > 14, tripleCoinsLockedMenu, buyTripleCoinsMenu,
           upgradeTripleCoinsMenu);
}

// ---- Statistics ----

void AptGUIManager::TakeStatistics() {
    statValues_.clear();
    GlobalGameController* c = Record();
    if (!c) engine::Log::Warning("AptGUIManager: no game record for the statistics");
    for (const StatRow& row : kRows) statValues_.push_back(c ? row.value(*c) : Number{});
}

void AptGUIManager::ToggleStats() {
    if (Shown(stats)) {
        CloseMenu(stats.get());
        return;
    }
    GlobalGameController* c = Record();
    if (c) {
        c->timesCheckedStats = SaturatingAdd(c->timesCheckedStats, 1);
        c->SaveGame(false);
    }
    OpenMenu(stats.get());
    UpdateStatsText();
    if (GPGHandler* g = RecordRef(&GlobalGameController::gPGHandler)) g->AchievementStats();
}

void AptGUIManager::UpdateStatsText() {
    GlobalGameController* c = Record();
    if (statValues_.size() != std::size(kRows)) TakeStatistics();
    for (size_t i = 0; i < std::size(kRows) && i < statTexts.size(); ++i) {
        engine::Text* text = statTexts[i].get();
        if (!text) continue;
        const StatRow& row = kRows[i];
        if (row.live && c) statValues_[i] = row.value(*c);
        const std::string label = row.labelKey ? LocalizationManager::Lookup(row.labelKey) : "";
        text->text = StatLine(label, statValues_[i], row.unit, decimalSeparator);
    }
}

// ---- The per-frame step ----

void AptGUIManager::UpdateSettings() {
    if (GlobalGameController* c = Record()) {
        switch (c->vibrationEnabled) {
            case 0:
                Show(toggleVibrationEnabled, false);
                Show(toggleVibrationDisabled, true);
                Show(toggleVibrationNotSupported, false);
                break;
            case 1:
                Show(toggleVibrationEnabled, true);
                Show(toggleVibrationDisabled, true);
                Show(toggleVibrationNotSupported, false);
                break;
            case 2:
                Show(toggleVibrationEnabled, false);
                Show(toggleVibrationDisabled, false);
                Show(toggleVibrationNotSupported, true);
                break;
            default: break;
        }
        Show(toggleFrameEnabled, c->frameCounterActive == 1);
        Show(toggleCameraShakeEnabled, c->cameraShakeActive == 1);
        Show(togglePostProcessingEnabled, c->postProcessingActive == 1);
        if (Shown(settings)) {
            Show(controlSchemeButtonTextSwipe, c->controlScheme == 0);
            Show(controlSchemeButtonTextButtonsA, c->controlScheme == 1);
            Show(controlSchemeButtonTextButtonsB, c->controlScheme == 2);
            Show(controlSchemeButtonTextButtonsC, c->controlScheme == 3);
            Show(friendsControlsButtonTextShake, c->friendsControlScheme == 0);
            Show(friendsControlsButtonTextButtons, c->friendsControlScheme == 1);
        }
    }
    if (GlobalSoundController* s = Sound()) {
        Show(toggleMusicEnabled, s->muteMusicActive == 1);
        Show(toggleMuteEnabled, s->muteEverythingActive == 1);
    }
    ++statsCheckFrames;
    if (Shown(stats) && statsCheckFrames >= 10) {
        statsCheckFrames = 0;
        UpdateStatsText();
    }
}

}  // namespace velkor
