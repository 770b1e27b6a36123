#pragma once
// On each platform template: a short while after a copy is laid, may lay a row of coins along
// one of its levels, never the level its bouncy tiles claim.
#include "engine/core/Ref.h"
#include "game/world/BouncyGenerator.h"
#include "game/world/CoinRowGenerator.h"

namespace velkor {

class CoinGenerator : public CoinRowGenerator {
  public:
    static constexpr float kChooseDelay = 0.2f;
    // With the lava floor on, levels this low or lower stay bare.
    static constexpr float kLavaLowestLevel = -2.3f;

    engine::Ref<BouncyGenerator> myBouncyGenerator;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ChoosePlatform();
};

}  // namespace velkor
