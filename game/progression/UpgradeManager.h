#pragma once
// The hub's upgrade shop: six upgrades of five levels bought with pixels, two of them unlocked
// once first. The levels live in the game record; this draws them as marks and buy labels and
// tells the hub which pop-up to open.
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

namespace velkor {

struct UpgradeDescriptor;

class UpgradeManager : public engine::Component {
  public:
    using Marks = std::array<engine::Ref<engine::GameObject>, 5>;

    int maxPowerupLevel = 5;

    // Copies of the record's levels, refreshed at each redraw.
    int freezeEnemiesLevel = 0, dogShieldLevel = 0, moneyMagnetLevel = 0, tripleBulletsLevel = 0,
        doubleCoinsLevel = 0, tripleCoinsLevel = 0;

    // Texts holding the unit word after a price and the label of a maxed-out upgrade.
    engine::Ref<engine::Text> pixelTextForBuyButtons, maxedOutTextForBuyButtons;
    // Each upgrade's buy label.
    engine::Ref<engine::Text> freezeEnemiesUpgradeButton, dogShieldUpgradeButton,
        moneyMagnetUpgradeButton, tripleBulletsUpgradeButton, doubleCoinsUpgradeButton,
        tripleCoinsUpgradeButton;
    // Each upgrade's level marks, level 1 first; shown up to its level.
    Marks feLevel, dsLevel, mmLevel, tbLevel, dcLevel, tcLevel;
    // The one-time prices on the two unlock blocks (optional).
    engine::Ref<engine::Text> doubleCoinsUnlockPrice, tripleCoinsUnlockPrice;
    engine::Ref<engine::AudioSource> uiErrorSound;

    // The hub's pop-ups and its pixel-upgrades tab.
    engine::Signal<> onToggleUpgradeMaxedOut, onToggleNotEnoughMoney, onToggleUpgradeSuccessful,
        onUpdatePixelUpgrades;
    // After each purchase, in this order: any upgrade bought, every upgrade at the top.
    engine::Signal<> onAchievementOneUpgrade, onAchievementAllUpgrades;

    void Start() override { UpdateUpgradesUI(); }

    void UpdateUpgradesUI();

    void UpgradeFreezeEnemies();
    void UpgradeDogShield();
    void UpgradeMoneyMagnet();
    void UpgradeTripleBullets();
    void UpgradeDoubleCoins();
    void UpgradeTripleCoins();
    void BuyDoubleCoins();
    void BuyTripleCoins();

    // A saved level held to 0..maxPowerupLevel, as the marks and prices read it.
    int ClampedLevel(int level) const;

  private:
    void Upgrade(const UpgradeDescriptor& d);
    void Unlock(const UpgradeDescriptor& d);
    void CopyLevels();
    void Refuse(engine::Signal<>& popUp);
};

}  // namespace velkor
