#pragma once
// The bonus level's coins: bursts of nine single coins from one of its points, alternating
// between two heights, one burst after another while it is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace velkor {

class BonusCoinGenerator : public engine::Component {
  public:
    static constexpr int kBurst = 9;
    static constexpr float kHeightStep = 0.4f;

    std::vector<engine::Ref<engine::GameObject>> genPoints;  // scene-authored
    int genPointChooser = 0;
    engine::Vector3 spawnPosition{};
    int counter = 0;
    int localHeightChooser = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void DecideCoins();
    void SpawnBonusCoins();
};

}  // namespace velkor
