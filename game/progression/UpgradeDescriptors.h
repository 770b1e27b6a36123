#pragma once
// The six upgrades as one table: where each keeps its level in the record and in the shop, its
// buy label and marks, and for the coin upgrades the one-time unlock.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/progression/UpgradeManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

struct UpgradeDescriptor {
    // "freeze_enemies": the name key and sprite are "upgrade_" + id.
    const char* id;
    int GlobalGameController::*recordLevel;
    int UpgradeManager::*shopLevel;
    engine::Ref<engine::Text> UpgradeManager::*buyLabel;
    UpgradeManager::Marks UpgradeManager::*marks;
    // The coin upgrades only: owned flag, unlock price, and the unlock block's price text.
    int GlobalGameController::*bought = nullptr;
    int GlobalGameController::*unlockCost = nullptr;
    engine::Ref<engine::Text> UpgradeManager::*unlockPriceLabel = nullptr;

    bool isCoinUpgrade() const { return bought != nullptr; }
    std::string nameKey() const { return std::string("upgrade_") + id; }
    std::string spriteName() const { return std::string("upgrade_") + id; }
};

enum UpgradeIndex {
    kFreezeEnemies,
    kDogShield,
    kMoneyMagnet,
    kTripleBullets,
    kDoubleCoins,
    kTripleCoins,
};

// In menu order: the four powerups, then double and triple coins.
extern const std::array<UpgradeDescriptor, 6> kUpgradeDescriptors;

}  // namespace velkor
