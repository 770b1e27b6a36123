/*
 * Member pointers tie each upgrade to its fields in the game record and in the shop, so the shop
 * can run one routine over any row instead of six copies.
 */
#include "game/progression/UpgradeDescriptors.h"

namespace velkor {

using G = GlobalGameController;
using U = UpgradeManager;

// Rows must keep the order of UpgradeIndex, which the shop uses as subscripts. The first four
// leave the unlock members null, and isCoinUpgrade tells the kinds apart by that.
const std::array<UpgradeDescriptor, 6> kUpgradeDescriptors{{
    {"freeze_enemies", &G::freezeEnemiesLevel, &U::freezeEnemiesLevel,
     &U::freezeEnemiesUpgradeButton, &U::feLevel},
    {"dog_shield", &G::dogShieldLevel, &U::dogShieldLevel, &U::dogShieldUpgradeButton,
     &U::dsLevel},
    {"money_magnet", &G::moneyMagnetLevel, &U::moneyMagnetLevel, &U::moneyMagnetUpgradeButton,
     &U::mmLevel},
    {"triple_bullets", &G::tripleBulletsLevel, &U::tripleBulletsLevel,
     &U::tripleBulletsUpgradeButton, &U::tbLevel},
    {"double_coins", &G::doubleCoinsLevel, &U::doubleCoinsLevel, &U::doubleCoinsUpgradeButton,
     &U::dcLevel, &G::doubleCoinsBought, &G::doubleCoinsCost, &U::doubleCoinsUnlockPrice},
    {"triple_coins", &G::tripleCoinsLevel, &U::tripleCoinsLevel, &U::tripleCoinsUpgradeButton,
     &U::tcLevel, &G::tripleCoinsBought, &G::tripleCoinsCost, &U::tripleCoinsUnlockPrice},
}};

}  // namespace velkor
