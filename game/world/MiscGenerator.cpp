/*
 * Places pooled copies on the course and takes a friend from its cage to its power. friendSelector
 * and friendPosition carry the choice between calls: laying or opening a cage sets them,
 * SpawnFriend joins that kind and keeps its FriendPower, and the power methods look it up again. A
 * power runs through SpawnFriendPower, SpawnFriendPowerVfx, InvokeRealtimeFriendPower and
 * ContinueSpawnFriendPower in that order, with the time scale at 0 until the last of them.
 * Counters and flags go to the run record.
 */
#include "game/world/MiscGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

// An index drawn below `count`, or 0 for an empty list.
int Draw(size_t count) {
    return engine::Random::Range(0, static_cast<int>(count));
}

}  // namespace

void MiscGenerator::Awake() {
    // The record places the sign in its StartGame, which the run controller calls in its own
    // Start: the connection must stand before any Start runs.
    if (GlobalGameController* c = Record())
        c->onPlaceLastRunSign.Connect(this, &MiscGenerator::SpawnLastRunSign);
}

void MiscGenerator::Update() {
    if (spawningFriend) onShakeCameraSmall.Emit();
}

engine::GameObject* MiscGenerator::Place(ObjectPooler* pool, engine::Vector3 at) const {
    if (!pool) return nullptr;
    engine::GameObject* g = pool->GetPooledObject();
    // The copy is moved and turned before it is activated, so it does not appear at the place of
    // its last use.
    g->transform().SetPosition(at);
    g->transform().SetRotationZ(transform().rotationZ());
    g->SetActive(true);
    return g;
}

// Guards a kind before it is stored or used as an index; `what` names the event in the log, and
// the callers give up on false.
bool MiscGenerator::ValidKind(int kind, const char* what) const {
    if (kind >= 0 && kind < FriendPower::kKinds) return true;
    engine::Log::Error(std::string("MiscGenerator: ") + what + " for friend kind " +
                       std::to_string(kind) + ", which does not exist");
    return false;
}

void MiscGenerator::SpawnPowerup(engine::Vector3 at) {
    if (PowerupSpawner* spawner = powerupGenerator.get()) {
        spawner->SpawnPowerup(at);
    } else if (!noPowerupSpawnerReported_) {
        noPowerupSpawnerReported_ = true;
        engine::Log::Warning("MiscGenerator: no powerup generator; powerups are not placed");
    }
}

void MiscGenerator::SpawnDash(engine::Vector3 at) {
    Place(theDashPool.get(), at);
}

void MiscGenerator::SpawnKitt(engine::Vector3 at) {
    // With no pool Place returns null, and then neither the text nor the meeting count follows.
    if (!Place(theKittPool.get(), at)) return;
    onShowKittText.Emit();
    if (GlobalGameController* c = Record()) ++c->thisRunTimesMetKitt;
}

void MiscGenerator::SpawnForeground(engine::Vector3 at) {
    if (!tuning.usingForeground || foregroundPools.empty()) return;
    foregroundSelector = Draw(foregroundPools.size());
    Place(foregroundPools[static_cast<size_t>(foregroundSelector)].get(), at);
}

void MiscGenerator::SpawnLastRunSign(float xPosition) {
    Place(theLastRunSignPool.get(), {xPosition, kLastRunSignY, 0});
}

void MiscGenerator::SpawnFriendCage(engine::Vector3 at) {
    if (friendCagePools.empty()) return;
    // The drawn number is both the cage pool's index and the friend's kind: with three cage pools
    // it is 0, 1 or 2.
    friendSelector = Draw(friendCagePools.size());
    friendPosition = at;
    Place(friendCagePools[static_cast<size_t>(friendSelector)].get(), at);
}

void MiscGenerator::SpawnFriendFromCage(int kind, engine::Vector3 place) {
    if (!ValidKind(kind, "a cage was opened")) return;
    // Overwritten only after the check, so a bad kind leaves the earlier choice as it was.
    friendSelector = kind;
    friendPosition = place;
    SpawnFriend(true);
}

void MiscGenerator::SpawnFriend(bool middleGame) {
    if (!ValidKind(friendSelector, "a friend was to join")) return;
    const size_t k = static_cast<size_t>(friendSelector);
    ObjectPooler* pool = k < friendPools.size() ? friendPools[k].get() : nullptr;
    // Tested before the card, the counters and friendActive, so that none of them reports a friend
    // who did not join.
    if (!pool) {
        engine::Log::Error("MiscGenerator: no friend pool for kind " +
                           std::to_string(friendSelector) + "; the friend stays in its cage");
        return;
    }
    GlobalGameController* c = Record();
    if (middleGame) {
        onMeetFriend.Emit(friendSelector);
        Play(friendPolaroidSound);
        // With no record the lava floor counts as off, and the signal goes out.
        if (!(c && c->lavaFloorActive)) onMaybeChangeEnvironment.Emit();
    }
    engine::GameObject* g = Place(pool, friendPosition);
    FriendPower* joined = g->GetComponent<FriendPower>();
    // Everything from here on needs the record, including keeping the friend for Friend to find.
    if (!c) return;
    ++c->thisRunFriendsSaved;
    switch (friendSelector) {
        case FriendPower::kRolling:
            theRollingFriendController = joined;
            ++c->thisRunFriendRunnerSaved;
            break;
        case FriendPower::kShooter:
            theShootingFriendController = joined;
            ++c->thisRunFriendShooterSaved;
            break;
        default:
            theShockwaveFriendController = joined;
            ++c->thisRunFriendShockwaveSaved;
            break;
    }
    // ObjectGenerator reads this flag: while it is up, its timers make no new cage available.
    c->friendActive = true;
}

void MiscGenerator::StartWithAFriend() {
    if (friendCagePools.empty()) return;
    friendSelector = Draw(friendCagePools.size());
    engine::Vector3 hero{};
    if (GlobalGameController* c = Record())
        if (engine::Transform* t = c->heroTransform.get()) hero = t->position();
    // A hero at (10, 0, 0) gets the friend at (8, 1, 0); with no hero known the offset is taken
    // from the origin.
    friendPosition = hero + kStartFriendOffset;
    SpawnFriend(false);
}

FriendPower* MiscGenerator::Friend(int kind) const {
    return FriendPower::OfKind(kind, theShockwaveFriendController, theShootingFriendController,
                               theRollingFriendController);
}

void MiscGenerator::SpawnFriendPower() {
    FriendPower* f = Friend(friendSelector);
    // Without the friend nothing would end the intro: the game would stand still for good.
    if (!f || !f->isActiveAndEnabled()) {
        engine::Log::Warning("MiscGenerator: no friend of kind " + std::to_string(friendSelector) +
                             " to use; its power is skipped");
        return;
    }
    // Raised before StartPower, because SpawnFriendPowerVfx turns away any request made while it
    // is down.
    spawningFriend = true;
    engine::Time::SetTimeScale(0);
    f->StartPower();
    Play(friendPowerVfxStartSound);
}

void SpawnTintedPowerVfx(ObjectPooler* pool, const std::vector<engine::Color>& colors, int kind,
                         engine::Vector3 at, float rotationZ) {
    if (!pool) return;
    engine::GameObject* g = pool->GetPooledObject();
    g->transform().SetPosition(at);
    g->transform().SetRotationZ(rotationZ);
    const size_t k = static_cast<size_t>(kind);
    // Tinted before activation, so the layer is not shown in the colours its last use left.
    if (kind >= 0 && k < colors.size())
        for (auto* r : g->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->color = colors[k];
    g->SetActive(true);
}

void MiscGenerator::SpawnFriendPowerVfx() {
    // Only the friend of a running intro asks, and only once.
    if (!spawningFriend || introTimerRunning_) return;
    FriendPower* f = Friend(friendSelector);
    // Without the friend the effects go to the place where it was to join. For a friend at (10, 2,
    // 0) they appear at (10, 3, 0), while the name's signal below takes the offset off again and
    // carries (10, 2, 0).
    engine::Vector3 at = (f ? f->transform().position() : friendPosition) + kPowerVfxOffset;
    onHideSubtitlesNow.Emit();
    onFriendPowerVoice.Emit(friendSelector);
    const int k = friendSelector;
    SpawnTintedPowerVfx(friendPowerVfxPool.get(), tuning.friendVfxColors, k, at);
    SpawnTintedPowerVfx(friendPowerMiddleVfxPool.get(), tuning.friendMiddleVfxColors, k, at);
    SpawnTintedPowerVfx(friendPowerForegroundVfxPool.get(), tuning.friendForegroundVfxColors, k,
                        at);
    onFriendPowerVfxText.Emit(friendSelector, at - kPowerVfxOffset);
    // Goes up before the coroutine starts, so a second request during the wait cannot start
    // another timer and release the power twice.
    introTimerRunning_ = true;
    StartCoroutine(&MiscGenerator::InvokeRealtimeFriendPower);
}

engine::Routine MiscGenerator::InvokeRealtimeFriendPower() {
    // The wait counts real time because the time scale is 0 during the intro; a wait in game time
    // would not end.
    co_await engine::WaitRealtime{kPowerIntroRealtime};
    introTimerRunning_ = false;
    onDisableFriendPowerVfxText.Emit(friendSelector);
    ContinueSpawnFriendPower();
}

void MiscGenerator::ContinueSpawnFriendPower() {
    spawningFriend = false;
    onMakeInvincibleForASecond.Emit();
    GlobalGameController* c = Record();
    // A game paused during the intro stays stopped; the scale returns to 1 here only when no pause
    // is on.
    if (!(c && c->gamePaused)) engine::Time::SetTimeScale(1);
    if (c) ++c->thisRunFriendsPowersUsed;
    // If the friend is no longer there, the use is still counted and the kind's own effects below
    // still run.
    if (FriendPower* f = Friend(friendSelector)) f->ReleasePower();
    switch (friendSelector) {
        case FriendPower::kRolling:
            Play(benRollingSound);
            if (c) ++c->thisRunFriendRunnerPowerUsed;
            break;
        case FriendPower::kShooter:
            if (c) ++c->thisRunFriendShooterPowerUsed;
            break;
        case FriendPower::kShockwave:
            if (engine::GameObject* wave = shockWave.get()) {
                // The wave is a single scene object used again for each release, so it goes back
                // to its start before it is switched on.
                wave->transform().SetLocalPosition(kShockwaveStart);
                wave->SetActive(true);
            }
            if (c) {
                c->shockwaveActive = true;
                ++c->thisRunFriendShockwavePowerUsed;
            }
            Play(joyShockwaveSound);
            break;
        default:
            break;
    }
}

}  // namespace velkor
