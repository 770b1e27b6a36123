/*
 * Moves the scenery of the bonus level and draws its variations at random whenever an actor is
 * enabled. Start sets the local point an actor heads for, OnEnable picks its picture through
 * ShowOneOf, and Update steps it by frame time while the shared record says the bonus level is on.
 * The bobbing picture runs on a repeating call instead and asks only, when enabled, whether the
 * game has started.
 */
#include "game/run/BonusLevelActors.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

bool BonusOn() {
    GlobalGameController* c = Record();
    return c && c->bonusLevelActive;
}

// Hides every picture and shows the one drawn; returns its index.
int ShowOneOf(std::vector<engine::Ref<engine::GameObject>>& pictures, PropDicePtr& dice) {
    for (auto& p : pictures)
        if (p) p->SetActive(false);
    const int chosen = DiceOf(dice).Range(0, static_cast<int>(pictures.size()));
    // An empty list has size 0, so no index passes this test and nothing is shown.
    if (chosen < static_cast<int>(pictures.size()))
        if (engine::GameObject* p = pictures[static_cast<size_t>(chosen)].get()) p->SetActive(true);
    return chosen;
}

}  // namespace

// ---- BonusLevelBGDogController ---------------------------------------------------------------

void BonusLevelBGDogController::OnEnable() {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) return;
    // Delayed calls outlive a disable: without this a second enable would bob twice as often.
    CancelInvoke(&BonusLevelBGDogController::MoveDog);
    InvokeRepeating(&BonusLevelBGDogController::MoveDog, 0, kBobEvery);
}

void BonusLevelBGDogController::MoveDog() {
    // The steps are relative: from a local y of 0 the calls give -0.1, 0, -0.1 and so on. The flag
    // has to flip with each step, or the picture would wander off.
    transform().SetLocalPosition(transform().localPosition() +
                                 (defaultPosition_ ? lowerPosVector_ : higherPosVector_));
    defaultPosition_ = !defaultPosition_;
}

// ---- BonusLevelDog ---------------------------------------------------------------------------

void BonusLevelDog::Start() {
    target_ = {16, 0, 0};
}

void BonusLevelDog::OnEnable() {
    dogSelector_ = ShowOneOf(dogs, dice);
}

void BonusLevelDog::Update() {
    if (!BonusOn()) return;
    transform().SetLocalPosition(engine::Vector3::MoveTowards(
        transform().localPosition(), target_, speed_ * engine::Time::deltaTime()));
}

// ---- BonusLevelEnemy -------------------------------------------------------------------------

void BonusLevelEnemy::Start() {
    target_ = {-14, 0, 0};
}

void BonusLevelEnemy::OnEnable() {
    enemySelector_ = ShowOneOf(enemies, dice);
    PropDice& d = DiceOf(dice);
    transform().SetLocalRotationZ(static_cast<float>(d.Range(0, 360)));
    rotationSpeed_ = d.Between(8, 14);
    // The draw indexes the two-entry table of -1 and 1, so it must be 0 or 1.
    chosenRotationDirection_ = d.Range(0, 2);
}

void BonusLevelEnemy::Update() {
    if (!BonusOn()) return;
    const float dt = engine::Time::deltaTime();
    transform().SetLocalPosition(
        engine::Vector3::MoveTowards(transform().localPosition(), target_, speed_ * dt));
    // A speed of 10 with direction -1 and a frame of 0.02 s turns the picture by -0.2.
    transform().Rotate(rotationSpeed_ * static_cast<float>(rotationDirection()) * dt);
}

}  // namespace velkor
