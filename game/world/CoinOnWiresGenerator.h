#pragma once
// On each wire template: every copy laid carries a row of coins along one of its wires, at
// once and whatever the coin chance.
#include "game/world/CoinRowGenerator.h"

namespace velkor {

class CoinOnWiresGenerator : public CoinRowGenerator {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velkor
