#pragma once
// The hub's upgrades menu: a powerup page with four upgrade rows and a pixel page with the two
// coin upgrades, each as its locked, unlock and upgrade block, under two tabs. Every row has its
// icon, name, five level marks and buy button. The hub places it, switches its pages and blocks,
// and connects the shop's pop-up signals.
namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace velkor {

class GPGHandler;
class UpgradeManager;

struct UpgradesMenu {
    engine::GameObject* root = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    engine::GameObject* powerupUpgrades = nullptr;
    engine::GameObject* pixelUpgrades = nullptr;
    // The tabs, for the hub's page switches, and the mark under the chosen one.
    engine::Button* powerupUpgradesButton = nullptr;
    engine::Button* pixelUpgradesButton = nullptr;
    engine::GameObject* powerupUpgradesButtonChosen = nullptr;
    engine::GameObject* pixelUpgradesButtonChosen = nullptr;
    // The coin upgrades' blocks; the locked ones are shown until the hub decides.
    engine::GameObject* doubleCoinsLockedMenu = nullptr;
    engine::GameObject* buyDoubleCoinsMenu = nullptr;
    engine::GameObject* upgradeDoubleCoinsMenu = nullptr;
    engine::GameObject* tripleCoinsLockedMenu = nullptr;
    engine::GameObject* buyTripleCoinsMenu = nullptr;
    engine::GameObject* upgradeTripleCoinsMenu = nullptr;
};

// Makes the menu under `parent` (a canvas or a panel of one). The shop's achievement reports go
// to `handler`, by default the record's games-service handler when there is one.
UpgradesMenu BuildUpgradesMenu(engine::Transform& parent);
UpgradesMenu BuildUpgradesMenu(engine::Transform& parent, GPGHandler* handler);

}  // namespace velkor
