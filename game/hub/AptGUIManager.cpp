/*
 * Runs the hub's screens from button handlers and the back key: menus, pop-ups stacked over them,
 * the apartment slide and the test panel. Menus pass through OpenMenu and CloseMenu, which keep
 * activeMenu, anyMenuActive, the camera and the record's menuEnabled in step, while pop-ups pass
 * through popUps_, whose size is copied to activePopUpsCount. Cancel reads this shared state to
 * choose what one key press closes. A slide begun by ToggleApartment holds the touch blocker up
 * until ApartmentAnimationFinished is called, so the two must come in pairs. Sign-in changes are
 * polled from Start rather than reported, and money labels are rewritten each frame.
 */
#include "game/hub/AptGUIManager.h"

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/audio/GlobalSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptFurnitureManager.h"
#include "game/hub/MainMenuMovingMenusController.h"
#include "game/progression/QuestViewerDefault.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/SkinPager.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

// The enemies' first-meeting flags, which the test panel clears so every card shows again.
constexpr const char* kEnemyMetKeys[] = {"ZededMet",       "HammerMet",   "HackMet", "MikeMet",
                                         "CyberghostMet", "EvilZudizMet", "PrismMet"};

// An unbound label reads as empty, so callers can join texts without testing each reference.
std::string TextOf(const AptGUIManager::TextRef& t) {
    return t ? t->text : std::string();
}

void Write(const AptGUIManager::TextRef& t, std::string text) {
    if (t) t->text = std::move(text);
}

void MenuPopUpSound() {
    if (GlobalSoundController* s = GlobalSoundController::sound.get()) s->MenuPopUp();
}

void SetHighPass(const engine::Ref<engine::AudioHighPassFilter>& filter, bool on) {
    if (engine::AudioHighPassFilter* f = filter.get()) f->SetEnabled(on);
}

// Null when either the record or its handler is absent; callers treat both cases as signed out.
GPGHandler* Games() {
    GlobalGameController* c = Record();
    return c ? c->gPGHandler.get() : nullptr;
}

void SetMenuEnabled(bool on) {
    if (GlobalGameController* c = Record()) c->menuEnabled = on;
}

void SaveNow() {
    if (GlobalGameController* c = Record()) c->SaveGame(false);
}

// The flag drops before the save, so the save runs with the new value. The "later" and plain close
// handlers don't come here, which leaves DecideOnRateGamePrompt free to ask again.
void ClearRatePrompt() {
    if (GlobalGameController* c = Record()) c->showRateGamePrompt = false;
    SaveNow();
}

}  // namespace

// ---- Start and each frame ----

void AptGUIManager::Start() {
    // The stack holds its own reference to the blocker. touchBlocker is a public field, so each
    // pop-up call below copies it again and a later rebinding still reaches the stack.
    popUps_.touchBlocker = touchBlocker;
    Write(versionText, engine::Device::AppVersion());
    SetMenuEnabled(false);
    StartSettings();
    // The first run has no delay and writes the label whatever the status, because
    // firstSignInCheck is still set.
    InvokeRepeating(&AptGUIManager::UpdateLoginText, 0, kLoginCheckInterval);
}

void AptGUIManager::Update() {
    // Money is read afresh each frame, so code that changes currentMoney needs no call to the
    // interface. With a localised label of "Pixels" and 250 in the record the texts read "Pixels
    // 250"; without a record they show 0.
    GlobalGameController* c = Record();
    const std::string money = c ? std::to_string(c->currentMoney) : std::string("0");
    const std::string label = TextOf(currentPixelsString) + " " + money;
    for (const TextRef& t : currentPixelsTexts) Write(t, label);
    Write(currentPixelsTestText, "PIXELS: " + money);
    UpdateSettings();
}

// Null stands for both a missing and a hidden object. The toggles then fall through to OpenMenu,
// which ignores a null menu, so an unbound menu makes its button do nothing.
engine::GameObject* AptGUIManager::ActiveObject(const Object& o) const {
    engine::GameObject* g = o.get();
    return g && g->activeSelf() ? g : nullptr;
}

// ---- Menus ----

void AptGUIManager::OpenMenu(engine::GameObject* menu) {
    if (!menu) return;
    if (AptCameraController* cam = theAptCameraController.get()) cam->MenuOn();
    menu->SetActive(true);
    activeMenu = Object(menu);
    anyMenuActive = true;
    SetMenuEnabled(true);
}

void AptGUIManager::CloseMenu(engine::GameObject* menu) {
    if (!menu) return;
    if (AptCameraController* cam = theAptCameraController.get()) cam->MenuOff();
    // The hook runs while the menu is still active and still recorded as activeMenu; code added to
    // OnMenuClose can rely on that.
    OnMenuClose(menu);
    menu->SetActive(false);
    activeMenu = Object();
    anyMenuActive = false;
    SetMenuEnabled(false);
}

void AptGUIManager::OnMenuClose(engine::GameObject* menu) {
    // The null test matters when customize is unbound: two null pointers would compare equal and
    // switch the filter on.
    if (menu && menu == customize.get()) SetHighPass(menuMusicHpFilter, true);
}

void AptGUIManager::ToggleSettings() {
    if (engine::GameObject* m = ActiveObject(settings)) CloseMenu(m);
    else OpenMenu(settings.get());
}

void AptGUIManager::ToggleCredits() {
    if (engine::GameObject* m = ActiveObject(credits)) CloseMenu(m);
    else OpenMenu(credits.get());
}

void AptGUIManager::ToggleMusicMenu() {
    if (engine::GameObject* m = ActiveObject(music)) CloseMenu(m);
    else OpenMenu(music.get());
}

void AptGUIManager::ToggleUpgrades() {
    if (engine::GameObject* m = ActiveObject(upgrades)) {
        CloseMenu(m);
        return;
    }
    // The rows are redrawn before the menu appears, so prices and levels are not shown stale for a
    // frame.
    if (UpgradeManager* shop = theUpgradeManager.get()) shop->UpdateUpgradesUI();
    OpenMenu(upgrades.get());
}

// Only swaps the two tabs and does not open the shop; a caller arriving from elsewhere uses
// ToggleUpgrades first. The two flags are set as opposites here and in SwitchToPowerupUpgrades.
void AptGUIManager::SwitchToPixelUpgrades() {
    SetActive(powerupUpgrades, false);
    SetActive(powerupUpgradesButtonChosen, false);
    SetActive(pixelUpgrades, true);
    SetActive(pixelUpgradesButtonChosen, true);
    powerupUpgradesActive = false;
    pixelUpgradesActive = true;
}

void AptGUIManager::SwitchToPowerupUpgrades() {
    SetActive(pixelUpgrades, false);
    SetActive(pixelUpgradesButtonChosen, false);
    SetActive(powerupUpgrades, true);
    SetActive(powerupUpgradesButtonChosen, true);
    powerupUpgradesActive = true;
    pixelUpgradesActive = false;
}

void AptGUIManager::ToggleCustomize() {
    if (engine::GameObject* m = ActiveObject(customize)) {
        CloseMenu(m);
        return;
    }
    // The skins are heard unfiltered over the apartment.
    if (apartmentActive) SetHighPass(menuMusicHpFilter, false);
    OpenMenu(customize.get());
    if (PlayerSkinsManager* p = thePlayerSkinsManager.get()) p->UpdatePages();
    if (DogSkinsManager* d = theDogSkinsManager.get()) d->UpdatePages();
}

// ---- Pop-ups ----

void AptGUIManager::OpenPopUp(engine::GameObject* popUp) {
    popUps_.touchBlocker = touchBlocker;
    popUps_.Open(*this, popUp);
    // Copied after the stack has changed. Opening or closing through popUps_ directly would leave
    // this public count behind.
    activePopUpsCount = popUps_.count();
}

void AptGUIManager::ClosePopUp(engine::GameObject* popUp, bool keepTouchBlocker) {
    popUps_.touchBlocker = touchBlocker;
    popUps_.Close(*this, popUp, keepTouchBlocker);
    activePopUpsCount = popUps_.count();
}

void AptGUIManager::ActivateTouchBlocker() {
    popUps_.touchBlocker = touchBlocker;
    popUps_.ActivateTouchBlocker(*this);
}

void AptGUIManager::DeactivateTouchBlocker() {
    popUps_.touchBlocker = touchBlocker;
    popUps_.DeactivateTouchBlocker(*this);
}

void AptGUIManager::TogglePopUp(engine::GameObject* popUp) {
    if (!popUp) return;
    if (popUp->activeSelf()) ClosePopUp(popUp, false);
    else OpenPopUp(popUp);
}

void AptGUIManager::ToggleQuitMenu() {
    TogglePopUp(quitMenu.get());
}

void AptGUIManager::ToggleNotEnoughMoney() {
    TogglePopUp(notEnoughMoney.get());
}

void AptGUIManager::ToggleUpgradeMaxedOut() {
    TogglePopUp(upgradeMaxedOut.get());
}

void AptGUIManager::ToggleUpgradeSuccessful() {
    engine::GameObject* p = upgradeSuccessful.get();
    if (!p) return;
    // Sampled before the toggle, which flips activeSelf. Read afterwards, it would play the sound
    // on closing instead of opening.
    const bool opening = !p->activeSelf();
    TogglePopUp(p);
    if (opening) MenuPopUpSound();
}

// ---- Rate and feedback prompts ----

void AptGUIManager::RateGamePrompt() {
    // Only the wait starts here. The flag is tested when the delay ends, so a choice made within
    // those four game seconds still counts.
    Invoke(&AptGUIManager::DecideOnRateGamePrompt, kRateGamePromptDelay);
}

void AptGUIManager::DecideOnRateGamePrompt() {
    if (RecordFlag(&GlobalGameController::showRateGamePrompt)) OpenPopUp(rateGamePrompt.get());
}

void AptGUIManager::ShowRateGamePrompt() {
    OpenPopUp(rateGamePrompt.get());
}

void AptGUIManager::CloseRateGamePrompt() {
    ClosePopUp(rateGamePrompt.get(), false);
}

void AptGUIManager::ShowRateGameMenu() {
    OpenPopUp(rateGameMenu.get());
    // The prompt is closed after the new menu has opened, so it is named explicitly: closing
    // whatever popUps_.top() returns could hit the menu just opened.
    ClosePopUp(rateGamePrompt.get(), false);
}

void AptGUIManager::ShowLeaveFeedbackMenu() {
    OpenPopUp(leaveFeedbackMenu.get());
    ClosePopUp(rateGamePrompt.get(), false);
}

void AptGUIManager::RateNow() {
    ClosePopUp(rateGameMenu.get(), false);
    // Cleared and saved before the store opens, since Android may stop the app once another one
    // takes the foreground.
    ClearRatePrompt();
    RateGameAndroid();
}

void AptGUIManager::RateLater() {
    ClosePopUp(rateGameMenu.get(), false);
}

void AptGUIManager::CloseRateGameMenu() {
    ClosePopUp(rateGameMenu.get(), false);
}

void AptGUIManager::RateNever() {
    ClosePopUp(rateGameMenu.get(), false);
    ClearRatePrompt();
}

void AptGUIManager::RateGameAndroid() {
    // The market scheme is answered by a store app on the device. The page follows from the
    // build's own identifier, so it needs no entry in links.
    OpenLink("market://details?id=" + engine::Device::AppIdentifier(), "store page");
}

void AptGUIManager::FeedbackNow() {
    ClosePopUp(leaveFeedbackMenu.get(), false);
    ClearRatePrompt();
    QuorrelFeedback();
}

void AptGUIManager::FeedbackLater() {
    ClosePopUp(leaveFeedbackMenu.get(), false);
}

void AptGUIManager::CloseLeaveFeedbackMenu() {
    ClosePopUp(leaveFeedbackMenu.get(), false);
}

void AptGUIManager::FeedbackNever() {
    ClosePopUp(leaveFeedbackMenu.get(), false);
    ClearRatePrompt();
}

void AptGUIManager::QuorrelFeedback() {
    // Caught before the scheme is added: "mailto:" alone is not empty, so it would pass the test
    // in OpenLink and open a message with no recipient. The empty address passed on gives the
    // usual log line.
    if (links.feedbackMail.empty()) {
        OpenLink("", "feedback mail");
        return;
    }
    std::string url = "mailto:" + links.feedbackMail;
    if (!links.feedbackSubject.empty())
        url += "?subject=" + engine::UrlOpener::Encode(links.feedbackSubject);
    OpenLink(url, "feedback mail");
}

// ---- Games service ----

void AptGUIManager::GameCenterMenu() {
    GPGHandler* g = Games();
    if (g && g->isAuthenticated()) OpenGPGMenu();
    else OpenPopUp(signInPromptAndoid.get());
}

void AptGUIManager::OpenGPGMenu() {
    GPGHandler* g = Games();
    Write(gPGMenuLoginText, TextOf(gPGMenuLoginTextString) + " " + (g ? g->GetLogin() : ""));
    OpenPopUp(gPGMenu.get());
}

void AptGUIManager::ConfirmSignInPromptAndroid() {
    // The outcome is not awaited. The repeating UpdateLoginText finds a successful sign-in at its
    // next turn, up to kLoginCheckInterval later.
    if (GPGHandler* g = Games()) g->SignIn();
    ClosePopUp(signInPromptAndoid.get(), false);
}

void AptGUIManager::CloseSignInPromptAndroid() {
    ClosePopUp(signInPromptAndoid.get(), false);
}

void AptGUIManager::CloseGPGMenu() {
    ClosePopUp(gPGMenu.get(), false);
}

void AptGUIManager::SignOut() {
    ClosePopUp(gPGMenu.get(), false);
    if (GPGHandler* g = Games()) g->SignOut();
}

void AptGUIManager::OpenLeaderboards() {
    if (GPGHandler* g = Games()) g->OpenLeaderboards();
}

void AptGUIManager::OpenAchievements() {
    if (GPGHandler* g = Games()) g->OpenAchievements();
}

void AptGUIManager::UpdateLoginText() {
    // Most turns of the poll end here, leaving the label alone while the status stays the same.
    if (!signInStatusChanged()) return;
    GPGHandler* g = Games();
    if (g && g->isAuthenticated()) Write(gPGLoginText, g->GetLogin());
    else Write(gPGLoginText, TextOf(gPGNotSignedInTextString));
}

// Asking uses up the change, because the status seen is stored. Starting signed out, the calls
// give true, then false while nothing happens, true once after a sign-in, then false again. A
// second caller would therefore hide changes from UpdateLoginText.
bool AptGUIManager::signInStatusChanged() {
    GPGHandler* g = Games();
    const bool now = g && g->isAuthenticated();
    if (firstSignInCheck) {
        lastSignInStatus = now;
        firstSignInCheck = false;
        return true;
    }
    // The status seen last is kept, so the label follows every change, not only the first one
    // away from the status at the start.
    const bool changed = now != lastSignInStatus;
    lastSignInStatus = now;
    return changed;
}

// ---- Links ----

void AptGUIManager::OpenLink(const std::string& url, const char* what) {
    if (url.empty()) {
        engine::Log::Warning(std::string("AptGUIManager: no address for the ") + what +
                             "; nothing opened");
        return;
    }
    engine::Runtime::Current().Service<engine::UrlOpener>().Open(url);
}

void AptGUIManager::MusicianPage1() {
    OpenLink(links.musicianPage1, "musician's first page");
}
void AptGUIManager::MusicianPage2() {
    OpenLink(links.musicianPage2, "musician's second page");
}
void AptGUIManager::MusicianPage3() {
    OpenLink(links.musicianPage3, "musician's third page");
}
void AptGUIManager::QuorrelWebsite() {
    OpenLink(links.website, "web site");
}
void AptGUIManager::QuorrelTwitter() {
    OpenLink(links.twitter, "Twitter page");
}
void AptGUIManager::QuorrelFacebook() {
    OpenLink(links.facebook, "Facebook page");
}
void AptGUIManager::Aerobics() {
    OpenLink(links.video1, "first video");
}
void AptGUIManager::SecondVideo() {
    OpenLink(links.video2, "second video");
}

// ---- The apartment view ----

void AptGUIManager::ToggleApartment() {
    // Blocks touches for the whole slide. apartmentActive flips at once and so names the side
    // being moved to, while apartmentMoving tells that the slide is not over.
    SetActive(globalTouchBlocker, true);
    MainMenuMovingMenusController* room = theMovingMenusController.get();
    MainMenuMovingMenusController* buttons = mainButtonsAnimController.get();
    if (apartmentActive) {
        if (room) room->StartMovingDown();
        if (buttons) buttons->StartMovingDown();
        apartmentActive = false;
    } else {
        // The music is muffled as soon as the room starts to rise; on the way down the filter
        // stays on until ApartmentAnimationFinished.
        SetHighPass(menuMusicHpFilter, true);
        if (room) room->StartMovingUp();
        if (buttons) buttons->StartMovingUp();
        apartmentActive = true;
    }
    apartmentMoving = true;
}

void AptGUIManager::ApartmentAnimationFinished() {
    // apartmentActive already holds the side arrived at, so false means the main buttons are back
    // and the music plays unfiltered again.
    if (!apartmentActive) {
        SetHighPass(menuMusicHpFilter, false);
    } else if (engine::Settings::HasKey("LastApartmentVisitLevel")) {
        if (AptFurnitureManager* f = theAptFurnitureManager.get()) f->UpdateAptFurniture();
    } else {
        // The first visit explains the room; the furniture comes when that is closed.
        OpenPopUp(aptTutorialStart.get());
        MenuPopUpSound();
    }
    SetActive(globalTouchBlocker, false);
    apartmentMoving = false;
}

void AptGUIManager::DisableAptStartTutorial() {
    ClosePopUp(aptTutorialStart.get(), false);
    if (AptFurnitureManager* f = theAptFurnitureManager.get()) f->UpdateAptFurniture();
}

// ---- Back key ----

void AptGUIManager::Cancel() {
    // Pop-ups come first because they lie over menus and the apartment. Each press undoes one
    // layer: with a pop-up over the settings, the first closes the pop-up and the second the
    // settings.
    if (engine::GameObject* top = popUps_.top()) {
        ClosePopUp(top, false);
        return;
    }
    // The test panel counts as an open menu but is no activeMenu: the key closes it.
    if (testActive) {
        ToggleTest();
        return;
    }
    if (anyMenuActive) {
        if (engine::GameObject* m = activeMenu.get()) CloseMenu(m);
        else anyMenuActive = false;  // its menu is gone: nothing left to close
        return;
    }
    // Only a settled apartment slides back. During a slide, in either direction, the key brings
    // the quit menu, so a running slide is not reversed halfway.
    if (!apartmentActive || apartmentMoving) ToggleQuitMenu();
    else ToggleApartment();
}

// ---- Leaving, screenshots, the test panel ----

void AptGUIManager::ChangeScene() {
    // Changes the panels only; AptManager::WaitForFade calls this just before it loads the next
    // scene.
    SetMenuEnabled(false);
    SetActive(mainButtons, false);
    SetActive(loadingScreen, true);
}

// Earlier states are not remembered. ScreenshotDone shows the whole first list and hides the whole
// second, so each list should hold objects whose normal state matches that.
void AptGUIManager::PrepareForScreenshot() {
    for (const Object& o : stuffToDisableForScreenshot) SetActive(o, false);
    for (const Object& o : stuffToEnableForScreenshot) SetActive(o, true);
}

void AptGUIManager::ScreenshotDone() {
    for (const Object& o : stuffToDisableForScreenshot) SetActive(o, true);
    for (const Object& o : stuffToEnableForScreenshot) SetActive(o, false);
}

void AptGUIManager::ToggleTest() {
    if (!test) return;  // release builds have no panel
    AptCameraController* cam = theAptCameraController.get();
    // Flipped first, as everything below is derived from it: true shows the panel and overlay and
    // hides the main buttons, false does the reverse.
    testActive = !testActive;
    SetActive(test, testActive);
    if (QuestViewerDefault* overlay = questViewer.get()) {
        if (testActive)
            overlay->Show();
        else
            overlay->Hide();
    }
    SetActive(mainButtons, !testActive);
    SetMenuEnabled(testActive);
    // activeMenu is left alone, which is why Cancel must test testActive before anyMenuActive.
    anyMenuActive = testActive;
    if (cam) {
        if (testActive) cam->MenuOn();
        else cam->MenuOff();
    }
}

void AptGUIManager::ResetEnemyIntros() {
    // The keys stay in the store with the value 0 rather than being deleted, and one flush after
    // the loop covers them all.
    for (const char* key : kEnemyMetKeys) engine::Settings::SetInt(key, 0);
    engine::Settings::Save();
}

void AptGUIManager::ResetTutorial() {
    // The record is changed before SaveNow, so the save runs with the cleared value.
    if (GlobalGameController* c = Record()) c->tutorialPassed = 0;
    SaveNow();
}

}  // namespace velkor
