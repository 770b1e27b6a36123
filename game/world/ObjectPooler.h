#pragma once
// A pool of inactive copies of one template. A copy is free while it is not active in the
// hierarchy; callers position a handed-out copy and then activate it, and it leaves play by being
// deactivated. Nothing is destroyed and the list only grows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace velkor {

class ObjectPooler : public engine::Component {
  public:
    engine::Prefab pooledObject;  // the template; scene-authored
    int pooledAmount = 0;         // copies made at the first frame; scene-authored
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;  // creation order

    void Start() override;

    // Makes pooledAmount copies. Runs once, at the first frame; copies asked for before that are
    // kept.
    void Prewarm();
    // The first free copy in list order, still inactive; one more copy when none is free. Never
    // returns null.
    engine::GameObject* GetPooledObject();
    // Deactivates every copy; the list keeps its length.
    void DespawnEverything();

  protected:
    // Places a new copy before it joins the list; the generic pool leaves it where it was built.
    virtual void Adopt(engine::GameObject& /*copy*/) {}

  private:
    engine::GameObject* MakeCopy();
    bool prewarmed_ = false;
    bool reportedNoTemplate_ = false;
};

// Separate types so a scene's set-up can find each pool by type.
class CoinPooler : public ObjectPooler {};
class DoubleCoinPooler : public ObjectPooler {};
class TripleCoinPooler : public ObjectPooler {};
class BouncyPooler : public ObjectPooler {};
class EnemyLaserPooler : public ObjectPooler {};
class FlyingLaserPooler : public ObjectPooler {};
class FlyingMidLaserPooler : public ObjectPooler {};

// Canvas coin icons: children of the pool at its origin, scaled up to canvas units.
class FlyingPixelsVFXPooler : public ObjectPooler {
  protected:
    void Adopt(engine::GameObject& copy) override;
};

// Score pop-ups: children of the pool at its origin, at unit scale.
class ScoreNotifPooler : public ObjectPooler {
  protected:
    void Adopt(engine::GameObject& copy) override;
};

}  // namespace velkor
