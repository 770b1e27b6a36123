/*
 * Takes the tutorial's friend from joining to the release of its power. SpawnFriend keeps a pooled
 * friend in the slot for its kind, and SpawnFriendPower later finds it there, stops time and
 * starts it. SpawnFriendPowerVfx then plays the voice and effects and starts a real-time wait,
 * whose end leads to ContinueSpawnFriendPower. friendSelector picks the kind at each stage, while
 * spawningFriend and introTimerRunning_ keep the stages in order.
 */
#include "game/tutorial/TutorialMiscController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"
#include "game/audio/Subtitles.h"
#include "game/companions/FriendController.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

namespace {

using G = GlobalGameController;

TutorialGUIManager* Screens() {
    return RecordRef(&G::tutorialGUIManager);
}

TutorialManager* Sequencer() {
    return RecordRef(&G::tutorialManager);
}

// Time-scale changes go through the sequencer, which keeps them for the resume while paused.
void SetTimeScale(float scale) {
    if (TutorialManager* m = Sequencer()) m->SetTimeScale(scale);
}

}  // namespace

FriendPower* TutorialMiscController::Friend(int kind) const {
    return FriendPower::OfKind(kind, theShockwaveFriendController, theShootingFriendController,
                               theRollingFriendController);
}

void TutorialMiscController::SpawnFriend() {
    // Overwrites the scene's value. The power steps read the same field later, so the friend that
    // joined is the one whose power runs.
    friendSelector = FriendPower::kRolling;
    if (TutorialGUIManager* gui = Screens()) {
        // The screens move on before the pool is looked up, so a missing pool costs the friend but
        // not the page change.
        gui->NextButtonPressed();
        gui->MeetFriend(friendSelector);
    }
    RunSound(&SoundController::FriendPolaroid);
    // A negative kind becomes a huge size_t, so the one bound check below turns away kinds on both
    // sides of the list.
    const size_t k = static_cast<size_t>(friendSelector);
    ObjectPooler* pool = k < friendPools.size() ? friendPools[k].get() : nullptr;
    if (!pool) {
        engine::Log::Error("TutorialMiscController: no friend pool for kind " +
                           std::to_string(friendSelector) + "; the friend stays away");
        return;
    }
    engine::GameObject* g = pool->GetPooledObject();
    engine::Vector3 hero{};
    if (TutorialPlayerController* h = RecordRef(&G::tutorialPlayer)) hero = h->transform().position();
    // With the hero at x 12 the friend appears at x 11, on the same height. Position and turn are
    // set before activation, so whatever runs on enabling already sees them.
    g->transform().SetPosition(hero + kFriendJoinOffset);
    g->transform().SetRotationZ(transform().rotationZ());
    g->SetActive(true);
    FriendPower* joined = g->GetComponent<FriendPower>();
    switch (friendSelector) {
        case FriendPower::kRolling:
            theRollingFriendController = joined;
            break;
        case FriendPower::kShooter:
            theShootingFriendController = joined;
            break;
        default:
            theShockwaveFriendController = joined;
            break;
    }
    // ActivateFriend on the hero tests this flag and clears it, so one joining pays for one use.
    if (GlobalGameController* c = Record()) c->friendActive = true;
}

void TutorialMiscController::SpawnFriendPower() {
    FriendPower* f = Friend(friendSelector);
    // Without the friend nothing would end the still time: the page would stay frozen.
    if (!f || !f->isActiveAndEnabled()) {
        engine::Log::Warning("TutorialMiscController: no friend of kind " +
                             std::to_string(friendSelector) + " to use; its power is skipped");
        return;
    }
    // Must be up before StartPower, because SpawnFriendPowerVfx ignores requests made while it is
    // down.
    spawningFriend = true;
    SetTimeScale(0);
    if (TutorialGUIManager* gui = Screens()) gui->HideCurrentTutorialText();
    f->StartPower();
    RunSound(&SoundController::FriendPowerVfxStart);
}

void TutorialMiscController::SpawnFriendPowerVfx() {
    // Only a running power's friend asks, and only once.
    if (!spawningFriend || introTimerRunning_) return;
    if (SoundController* s = RunSounds()) {
        if (HeroSubtitles* lines = s->tutorialSubtitleController.get()) lines->HideSubtitleNow();
        s->TutorialFriendPowerVoice();
    }
    FriendPower* f = Friend(friendSelector);
    // The effects sit at the friend, or at the scene's friendPosition if the friend is gone by
    // now; the offset is added in both cases.
    const engine::Vector3 at =
        (f ? f->transform().position() : friendPosition) + MiscGenerator::kPowerVfxOffset;
    const float turn = transform().rotationZ();
    const int k = friendSelector;
    SpawnTintedPowerVfx(friendPowerVfxPool.get(), friendVfxColors, k, at, turn);
    SpawnTintedPowerVfx(friendPowerMiddleVfxPool.get(), friendMiddleVfxColors, k, at, turn);
    SpawnTintedPowerVfx(friendPowerForegroundVfxPool.get(), friendForegroundVfxColors, k, at, turn);
    if (TutorialGUIManager* gui = Screens()) gui->FriendPowerVfxText(friendSelector);
    // Up until the wait ends, so a repeated request cannot spawn the effects twice or start a
    // second timer.
    introTimerRunning_ = true;
    StartCoroutine(&TutorialMiscController::InvokeRealtimeFriendPower);
}

engine::Routine TutorialMiscController::InvokeRealtimeFriendPower() {
    // Game time stands at scale 0 here, so a wait on scaled time would never finish.
    co_await engine::WaitRealtime{MiscGenerator::kPowerIntroRealtime};
    introTimerRunning_ = false;
    if (TutorialGUIManager* gui = Screens()) gui->DisableFriendPowerVfxText(friendSelector);
    ContinueSpawnFriendPower();
}

void TutorialMiscController::ContinueSpawnFriendPower() {
    spawningFriend = false;
    // On the friend page this completes the page, and the completion gives time back.
    if (TutorialManager* m = Sequencer()) m->FriendUsed();
    // The rolling and shooting friends carry their own power and are told to release it, while the
    // shockwave is a scene object switched on here. The friend is looked up again because it may
    // have gone during the wait.
    switch (friendSelector) {
        case FriendPower::kRolling:
            if (FriendPower* f = Friend(friendSelector)) f->ReleasePower();
            RunSound(&SoundController::BenRolling);
            break;
        case FriendPower::kShooter:
            if (FriendPower* f = Friend(friendSelector)) f->ReleasePower();
            break;
        case FriendPower::kShockwave:
            if (engine::GameObject* wave = shockWave.get()) {
                // Moved back before it is switched on, so a later wave does not begin where the
                // last one stopped.
                wave->transform().SetLocalPosition(MiscGenerator::kShockwaveStart);
                wave->SetActive(true);
            }
            if (GlobalGameController* c = Record()) c->shockwaveActive = true;
            RunSound(&SoundController::JoyShockwave);
            break;
        default:
            break;
    }
}

void TutorialMiscController::SpawnBikeyMikey() {
    if (ObjectPooler* pool = bikeyMikePool.get()) {
        engine::GameObject* g = pool->GetPooledObject();
        g->transform().SetPosition(bikeyMikePos);
        g->transform().SetRotationZ(transform().rotationZ());
        g->SetActive(true);
    } else {
        engine::Log::Error("TutorialMiscController: no low runner pool; the friend page is empty");
    }
    // The sign and the alert do not depend on the pool, so they come on with or without a runner.
    engine::SetActive(warningSign, true);
    Sound(&GlobalSoundController::DogAlertPlay);
    SetLoopFlag(&GlobalSoundController::dogAlertShouldPlay, true);
}

}  // namespace velkor
