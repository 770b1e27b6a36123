#include "tools/soak/SoakPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor::soak {
namespace {

bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

uint32_t SoakPlayer::Next(uint32_t below) {
    // xorshift32: the player's own numbers, apart from the game's.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_ % below;
}

void SoakPlayer::Key(engine::InputScript& script, int64_t frame, int key, int hold) {
    const auto k = static_cast<engine::KeyCode>(key);
    script.At(frame).PressKey(k).At(frame + hold).ReleaseKey(k);
}

void SoakPlayer::Tap(engine::InputScript& script, int64_t frame, float x, float y) {
    script.At(frame).BeginTouch(0, {x, y}).At(frame + 2).EndTouch(0, {x, y});
}

void SoakPlayer::Act(engine::InputScript& script, int64_t frame) {
    GlobalGameController* c = Record();
    if (!c) return;
    GameManager* gm = c->theGameManager.get();
    GUIManager* gui = c->theGUIManager.get();
    if (!gm || !gui) return;

    if (c->gameStarted && !wasStarted_) {
        ++runs;
        lastProgressFrame = frame;
        nextJump_ = frame + 30;
        nextShot_ = frame + 60;
    }
    wasStarted_ = c->gameStarted;
    if (c->playerDead && !wasDead_) {
        ++deaths;
        lastProgressFrame = frame;
        nextTap_ = frame + 60;
    }
    if (!c->playerDead && wasDead_) {
        ++restarts;
        lastProgressFrame = frame;
    }
    wasDead_ = c->playerDead;

    using engine::KeyCode;
    if (gm->beforeStart && !c->gameStarted) {
        // The start menu: Return, as a player at a keyboard starts.
        if (frame >= nextStart_) {
            Key(script, frame, static_cast<int>(KeyCode::Return), 2);
            nextStart_ = frame + 60;
        }
        return;
    }
    if (c->playerDead) {
        if (!gm->deadMenuOn || frame < nextTap_) return;
        nextTap_ = frame + 40;
        // A pop-up (level up, reminders) is closed by the back key; then the stages' buttons,
        // each tapped until it takes (they flicker in before they take taps).
        if (!gui->activePopUpMenus().empty()) {
            Key(script, frame, static_cast<int>(KeyCode::Escape), 2);
            return;
        }
        for (const engine::Ref<engine::GameObject>* b :
             {&gui->deadScreenFinalRestartButton, &gui->deadScreenNextFinalButton,
              &gui->deadScreenNextButton}) {
            if (!Shown(*b)) continue;
            engine::Vector3 corner[4];
            engine::RectTransform::Of(*b->get()).GetWorldCorners(corner);
            Tap(script, frame, (corner[0].x + corner[2].x) / 2, (corner[0].y + corner[2].y) / 2);
            return;
        }
        return;
    }
    if (c->gamePaused) {
        // Never paused on purpose; the back key resumes.
        if (frame >= nextResume_) {
            Key(script, frame, static_cast<int>(KeyCode::Escape), 2);
            nextResume_ = frame + 240;
        }
        return;
    }
    if (!c->gameStarted) return;
    if (frame >= nextJump_) {
        Key(script, frame, static_cast<int>(KeyCode::Space), 4);
        // Every other jump or so is a double jump.
        if (Next(2) == 0) Key(script, frame + 14 + Next(10), static_cast<int>(KeyCode::Space), 4);
        nextJump_ = frame + 40 + Next(80);
    }
    if (frame >= nextShot_) {
        Key(script, frame, static_cast<int>(KeyCode::X), 4);
        nextShot_ = frame + 50 + Next(100);
    }
}

}  // namespace velkor::soak
