#pragma once
// The run scene's companions and powerups as built, on the hand-placed course: the dog, the
// powerup manager and its pickups, the misc generator with its cages and friends.
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/companions/DogController.h"
#include "game/companions/FriendController.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/Powerups.h"
#include "game/scenes/RunCompanions.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {

class CompanionsTest : public RunSceneTest {
  public:
    static FriendsTuning friends() { return FriendsTuning{}; }
    DogController& dog() { return *rec().theDogController; }
    PowerupManager& powerups() { return *rec().thePowerupManager; }
    MiscGenerator& misc() { return *rec().theMiscGenerator; }

    // A pickup of a kind laid at a point: it is laid again until its own draw gives the kind.
    Powerups* Pickup(int kind, engine::Vector3 at) {
        auto* gen = engine::FindObjectOfType<PowerupGenerator>();
        for (int tries = 0; tries < 200; ++tries) {
            gen->SpawnPowerup(at);
            Powerups* p = nullptr;
            for (auto& copy : gen->powerupPool->pooledObjects)
                if (copy && copy->activeInHierarchy()) p = copy->GetComponent<Powerups>();
            if (p && p->powerupSelector == kind) return p;
            if (p) p->gameObject().SetActive(false);
        }
        ADD_FAILURE() << "no pickup of kind " << kind;
        return nullptr;
    }
    // The hero picks up a pickup of a kind where it stands.
    void PickUp(int kind) {
        engine::Vector3 p = heroPos();
        Pickup(kind, {p.x + 0.8f, p.y + 0.1f, 0});
        tick(3);
    }

    // A cage of a kind laid at a point, as level generation would (the generator draws the kind).
    engine::GameObject* Cage(int kind, engine::Vector3 at) {
        ObjectPooler* pool = misc().friendCagePools[static_cast<size_t>(kind)].get();
        engine::GameObject* g = pool->GetPooledObject();
        misc().friendSelector = kind;
        misc().friendPosition = at;
        g->transform().SetPosition(at);
        g->SetActive(true);
        return g;
    }
    // The friend of a kind joins the hero as a freed one would, without the cage.
    FriendController* Join(int kind) {
        misc().friendSelector = kind;
        misc().friendPosition = heroPos() + engine::Vector3{-2, 1, 0};
        misc().SpawnFriend(false);
        return dynamic_cast<FriendController*>(misc().Friend(kind));
    }
};

}  // namespace velkor::test
