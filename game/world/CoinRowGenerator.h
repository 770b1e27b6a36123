#pragma once
// What the platform and wire coin generators share: the level markers, the coin spawners and
// the row routines that lay one coin per spacing from a level's beginning marker up to its end,
// one every 0.05 s.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velkor {

class CoinRowGenerator : public engine::Component {
  public:
    // Scene-authored: beginning and end marker of each level, in the same order.
    std::vector<engine::Ref<engine::GameObject>> platformsBeginnings;
    std::vector<engine::Ref<engine::GameObject>> platformEnds;
    int platformChooser = 0;
    float distanceBetweenCoins = 1;

    void Awake() override;

    // Each places one coin from the record's pool, only while the run is started.
    void SpawnDefaultCoins(engine::Vector3 at);
    void SpawnDoubleCoins(engine::Vector3 at);
    void SpawnTripleCoins(engine::Vector3 at);

    engine::Routine DefaultCoinsCo();
    engine::Routine DoubleCoinsCo();
    engine::Routine TripleCoinsCo();

    int levels() const { return static_cast<int>(platformsBeginnings.size()); }

  protected:
    // Starts the row of the record's coin type along the chosen level.
    void StartRow();

  private:
    engine::Routine Row(void (CoinRowGenerator::*spawn)(engine::Vector3));
};

}  // namespace velkor
