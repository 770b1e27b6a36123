/*
 * Adds small animations to texts and buttons that the screens have already made, and builds the
 * loading screen's tips. BuildRunUIEffects goes through the score, the start menu and then the GUI
 * manager's own parts, testing each pointer, so a scene with fewer screens gets just the effects
 * it has objects for. The score and the screens therefore have to be built first.
 */
#include "game/scenes/RunUIEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/ScoreManager.h"
#include "game/screens/GUIManager.h"
#include "game/ui/ButtonAppearAnimation.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/NowPlayingMusicController.h"
#include "game/ui/RandomProTip.h"

namespace velkor {

namespace {

using engine::Color;
using engine::GameObject;

// The loading screen's tips: keys "tip_1" to "tip_5".
constexpr int kTips = 5;

// A counter shakes when its signal says something arrived; it blinks back to its own colour.
void ShakeOnSignal(engine::Text* counter, engine::Signal<>& signal, UITextShakingTuning t) {
    // The tuning is a copy, so the counter's present colour can be written into it without
    // changing the shared values. That colour must be final by now, because a later change would
    // be lost at the next shake.
    if (!counter) return;
    t.defaultColor = counter->color;
    auto* shake = counter->gameObject().AddComponent<UITextShaking>();
    shake->tuning = t;
    signal.Connect(shake, &UITextShaking::ShakeText);
}

// An empty reference is skipped, so the caller may list buttons that a scene does not have.
void FlickerIn(const engine::Ref<GameObject>& button) {
    if (GameObject* b = button.get()) b->AddComponent<ButtonAppearAnimation>();
}

void Tips(GameObject& loading) {
    auto* chooser = loading.AddComponent<RandomProTip>();
    for (int i = 0; i < kTips; ++i) {
        // All the tips are laid on the same spot, so no more than one may be visible at a time.
        engine::Text* tip = engine::DefaultControls::CreateText(
            loading.transform(), "Tip" + std::to_string(i), "", 12, Color::FromHex(0x8d99ae),
            {0, -44}, {400, 14}, engine::TextAnchor::MiddleCenter);
        // Objects count from 0 and keys from 1: "Tip0" gets "tip_1" and "Tip4" gets "tip_5".
        tip->gameObject().AddComponent<LocalizedText>()->key = "tip_" + std::to_string(i + 1);
        tip->raycastTarget = false;
        tip->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        // Hidden until the chooser shows one, so no frame shows them all.
        tip->gameObject().SetActive(false);
        chooser->tipTextList.emplace_back(&tip->gameObject());
    }
}

}  // namespace

void BuildRunUIEffects(const RunBuild& build, const RunUIEffectsTuning& t) {
    GUIManager* gui = build.gui;
    if (ScoreManager* score = build.score) {
        ShakeOnSignal(score->scoreText.get(), score->onShakeScoreText, t.scoreShake);
        ShakeOnSignal(score->moneyText.get(), score->onShakeMoneyText, t.moneyShake);
    }
    if (engine::Text* hint = build.startMenuHint)
        hint->gameObject().AddComponent<UITextFlash>()->tuning = t.startHintFlash;
    if (engine::Text* title = build.startMenuTitle) {
        auto* cycle = title->gameObject().AddComponent<OldschoolColorRotator>();
        cycle->tuning = t.titleCycle;
        cycle->ColorTarget = title;
    }
    // The effects above need only the score and the start menu's texts; everything below reads the
    // GUI manager's fields.
    if (!gui) return;
    if (GameObject* dead = gui->deadText.get())
        dead->AddComponent<UITextShakingSimple>()->tuning = t.deadTextShake;
    if (engine::Text* best = gui->newHighScoreDeadMenuText.get()) {
        auto* flash = best->gameObject().AddComponent<UITextFlash>();
        flash->tuning = t.newBestFlash;
        flash->activateOnDeadMenu = true;
    }
    for (const auto* button : {&gui->deadScreenShareButton, &gui->deadScreenNextButton,
                               &gui->deadScreenNextFinalButton, &gui->deadScreenFinalRestartButton})
        FlickerIn(*button);
    // A prompt cursor blinking beside the label of the restart button.
    if (GameObject* restart = gui->deadScreenFinalRestartButton.get()) {
        engine::Image* cursor = engine::DefaultControls::CreateImage(
            restart->transform(), "Cursor", Color::FromHex(0x5ef2c2), {54, 0}, {6, 12});
        // Leaves taps on the cursor's 6 x 12 area to the button beneath it.
        cursor->raycastTarget = false;
        auto* flash = cursor->gameObject().AddComponent<UIImageFlash>();
        flash->tuning = t.restartCursorFlash;
        flash->activateOnDeadMenu = true;
    }
    // The song's name is hidden for a player who muted the music.
    if (engine::Text* song = gui->songNameText.get())
        song->gameObject().AddComponent<NowPlayingMusicController>();
    if (GameObject* loading = gui->loadingScreen.get()) Tips(*loading);
}

}  // namespace velkor
