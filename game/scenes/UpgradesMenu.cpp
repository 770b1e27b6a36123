/*
 * Builds the upgrades menu in code: a framed panel with two tabs, a page of four powerup rows and
 * a page for the double and triple coins. Each row is made from an upgrade descriptor, whose
 * member pointers say which marks and labels of the UpgradeManager it fills, so the manager can
 * later redraw them without searching the menu. Button clicks go straight to the manager's
 * methods. The returned UpgradesMenu holds the tabs, pages and coin blocks that have to be shown
 * or hidden, and the powerup page is the one left open.
 */
#include "game/scenes/UpgradesMenu.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/UpgradeDescriptors.h"
#include "game/progression/UpgradeManager.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/ui/LocalizedText.h"

namespace velkor {

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;

const Color kNight = Color::FromHex(0x0b0a1f);
const Color kInk = Color::FromHex(0x1a1640);
const Color kDusk = Color::FromHex(0x2e1f5e);
const Color kGrape = Color::FromHex(0x8a2f9e);
const Color kMagenta = Color::FromHex(0xe93d82);
const Color kGold = Color::FromHex(0xffd23f);
const Color kCream = Color::FromHex(0xfff4d6);
const Color kCyan = Color::FromHex(0x2de2e6);
const Color kSlate = Color::FromHex(0x4a4e69);
// The locked block's icon: the art darkened towards slate.
const Color kLockedTint{0.35f, 0.35f, 0.45f, 1.0f};

constexpr float kPageWidth = 440;
constexpr float kRowHeight = 44;
// Centres of a row's columns, measured from its middle. The five marks stand at -8, 10, 28, 46 and
// 64, so the last one, 16 wide, ends at 72, and the 132 wide buy button begins at 80. A wider step
// or a sixth mark would run into the button.
constexpr float kIconX = -190, kNameX = -88, kFirstMarkX = -8, kMarkStep = 18, kBuyX = 146;

const char* const kSheet = "Art/UI/upgrades";

// Returns the text it was given, so it can wrap a create call, and lets null through for callers
// that search for a button's label.
Text* Localise(Text* text, const char* key) {
    if (text) text->gameObject().AddComponent<LocalizedText>()->key = key;
    return text;
}

engine::SpritePtr Sprite(const std::string& name) {
    auto sheet = engine::Resources::LoadSheet(kSheet);
    if (!sheet) return nullptr;  // logged by the loader; the images stay plain
    return sheet->Find(name);
}

engine::Image* Icon(Transform& parent, const std::string& name, const std::string& sprite,
                    engine::Vector2 at, engine::Vector2 size, Color tint = Color::white()) {
    engine::Image* image = DefaultControls::CreateImage(parent, name, tint, at, size);
    image->sprite = Sprite(sprite);
    // Art of another shape is fitted into the box instead of stretched, and the icon takes no
    // touches as it is only decoration.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// An empty row with its background strip. The strip is 6 units lower than the row, so rows placed
// 44 apart show a 6 unit gap between their strips.
GameObject* Block(Transform& parent, const std::string& name, float y) {
    GameObject* g = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*g);
    rt.sizeDelta = {kPageWidth, kRowHeight};
    rt.SetAnchoredPosition({0, y});
    DefaultControls::CreateImage(g->transform(), "Strip", kInk, {0, 0},
                                 {kPageWidth - 4, kRowHeight - 6})
        ->raycastTarget = false;
    return g;
}

// Icon and name on the left of a row.
void Heading(Transform& row, const UpgradeDescriptor& d, Color tint, Color nameColor) {
    Icon(row, "Icon", d.spriteName(), {kIconX, 0}, {32, 32}, tint);
    Localise(DefaultControls::CreateText(row, "Name", "", 14, nameColor, {kNameX, 0}, {150, 32},
                                         TextAnchor::MiddleLeft),
             d.nameKey().c_str());
}

// A row that buys the next level: five marks, then the buy button with its price label.
void UpgradeRow(UpgradeManager& shop, Transform& row, const UpgradeDescriptor& d,
                void (UpgradeManager::*buy)()) {
    Heading(row, d, Color::white(), kCream);
    // The descriptor holds a pointer to a member, so this is the manager's own array for this
    // upgrade, and the loop below fills it in place.
    UpgradeManager::Marks& marks = shop.*d.marks;
    for (size_t i = 0; i < marks.size(); ++i) {
        const float x = kFirstMarkX + kMarkStep * static_cast<float>(i);
        engine::Image* off = Icon(row, "Mark" + std::to_string(i + 1), "upgrade_mark_off", {x, 0},
                                  {16, 16});
        // The lit mark covers the dark one; only the redraw shows it.
        engine::Image* on = Icon(off->gameObject().transform(), "On", "upgrade_mark_on", {0, 0},
                                 {16, 16});
        on->gameObject().SetActive(false);
        // The manager gets the lit mark and not the dark one, so switching marks[i] on lights mark
        // i + 1. The dark mark is its parent and has to stay active for that.
        marks[i] = &on->gameObject();
    }
    // The button's own label stays empty because it carries two texts: the word on the left, from
    // -62 to -18, and the price on the right, from -16 to 60.
    engine::Button* button = DefaultControls::CreateButton(row, "Buy", "", {kBuyX, 0}, {132, 28},
                                                           kGrape, kCream, 12);
    button->onClick.AddListener(&shop, buy);
    Transform& face = button->gameObject().transform();
    Localise(DefaultControls::CreateText(face, "BuyWord", "", 12, kCyan, {-40, 0}, {44, 20},
                                         TextAnchor::MiddleLeft),
             "buy");
    // Starts empty; the manager owns the wording and writes it through this pointer.
    shop.*d.buyLabel = DefaultControls::CreateText(face, "Price", "", 12, kGold, {22, 0},
                                                   {76, 20}, TextAnchor::MiddleRight);
}

// The one-time unlock: its price where the marks would be and an unlock button.
void UnlockRow(UpgradeManager& shop, Transform& row, const UpgradeDescriptor& d,
               void (UpgradeManager::*unlock)()) {
    Heading(row, d, Color::white(), kCream);
    // Centred at -8 + 36 = 28, which is where the third of the five marks stands in an upgrade
    // row.
    shop.*d.unlockPriceLabel = DefaultControls::CreateText(
        row, "UnlockPrice", "", 14, kGold, {kFirstMarkX + 36, 0}, {120, 20});
    engine::Button* button = DefaultControls::CreateButton(row, "Unlock", "", {kBuyX, 0},
                                                           {132, 28}, kMagenta, kCream, 14);
    button->onClick.AddListener(&shop, unlock);
    Localise(button->gameObject().GetComponentInChildren<Text>(true), "unlock");
}

// The three states of one coin upgrade, all lying at the same place, so just one of them should be
// active at a time.
struct CoinBlocks {
    GameObject* locked;
    GameObject* unlock;
    GameObject* upgrade;
};

// Builds all three states at once, so the manager's labels and marks exist even while their block
// is hidden. The stem gives the object names: "DoubleCoins" becomes "DoubleCoinsLockedMenu",
// "BuyDoubleCoinsMenu" and "UpgradeDoubleCoinsMenu".
CoinBlocks CoinSection(UpgradeManager& shop, Transform& page, const char* stem, float y,
                       const UpgradeDescriptor& d, void (UpgradeManager::*buy)(),
                       void (UpgradeManager::*unlock)()) {
    const std::string s = stem;
    CoinBlocks b{};
    b.locked = Block(page, s + "LockedMenu", y);
    Heading(b.locked->transform(), d, kLockedTint, kSlate);
    b.unlock = Block(page, "Buy" + s + "Menu", y);
    UnlockRow(shop, b.unlock->transform(), d, unlock);
    b.upgrade = Block(page, "Upgrade" + s + "Menu", y);
    UpgradeRow(shop, b.upgrade->transform(), d, buy);
    // The locked block is left showing as the starting state; it has no button, so nothing can be
    // bought from it.
    b.unlock->SetActive(false);
    b.upgrade->SetActive(false);
    return b;
}

GameObject* Page(Transform& parent, const char* name) {
    GameObject* g = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*g);
    // Room for exactly four rows: 4 * 44 = 176, or 88 above and below the centre.
    rt.sizeDelta = {kPageWidth, 4 * kRowHeight};
    rt.SetAnchoredPosition({0, -18});
    return g;
}

// Gives back two things: the tab as the result and, through `chosen`, the bar that marks it as
// open. The bar ends at 98.5, just below the tab's lower edge at 99, and is a sibling of the tab,
// so it can be hidden on its own.
engine::Button* Tab(Transform& parent, const char* name, const char* key, float x,
                    GameObject*& chosen) {
    engine::Button* tab =
        DefaultControls::CreateButton(parent, name, "", {x, 112}, {200, 26}, kInk, kCream, 14);
    Localise(tab->gameObject().GetComponentInChildren<Text>(true), key);
    chosen = &DefaultControls::CreateImage(parent, std::string(name) + "Chosen", kMagenta,
                                           {x, 97}, {200, 3})
                  ->gameObject();
    chosen->GetComponent<engine::Image>()->raycastTarget = false;
    return tab;
}

}  // namespace

UpgradesMenu BuildUpgradesMenu(engine::Transform& parent) {
    // Takes the achievements' handler from the game record; the other overload lets a caller pass
    // its own, or null.
    return BuildUpgradesMenu(parent, RecordRef(&GlobalGameController::gPGHandler));
}

UpgradesMenu BuildUpgradesMenu(engine::Transform& parent, GPGHandler* handler) {
    UpgradesMenu menu;
    menu.root = GameObject::Create("UpgradesMenu", &parent);
    engine::RectTransform::Of(*menu.root).sizeDelta = {kPageWidth + 24, 264};
    Transform& root = menu.root->transform();
    DefaultControls::CreateImage(root, "Frame", kNight, {0, 0}, {kPageWidth + 24, 264});
    // Two units smaller than the frame on each side, so the frame shows as a thin border.
    DefaultControls::CreateImage(root, "Panel", kDusk, {0, 0}, {kPageWidth + 20, 260})
        ->raycastTarget = false;

    // The two words the labels borrow; they are read, never drawn. Made before the shop, so
    // their words are in by the time its start draws the labels.
    Text* unit = Localise(
        DefaultControls::CreateText(root, "PixelWord", "", 12, Color::clear(), {0, 0}, {1, 1}),
        "pixels");
    Text* maxedOut = Localise(DefaultControls::CreateText(root, "MaxedOutWord", "", 12,
                                                          Color::clear(), {0, 0}, {1, 1}),
                              "maxed_out");
    auto* shop = menu.root->AddComponent<UpgradeManager>();
    menu.upgradeManager = shop;
    // Both texts are created above with clear colour and a size of 1 by 1. They must stay alive
    // with the menu, as the manager keeps pointers to them.
    shop->pixelTextForBuyButtons = unit;
    shop->maxedOutTextForBuyButtons = maxedOut;
    auto* error = GameObject::Create("UIError", &root)->AddComponent<engine::AudioSource>();
    error->SetClip(engine::AudioLibrary::Load("ui_error"));
    shop->uiErrorSound = error;

    menu.powerupUpgradesButton = Tab(root, "PowerupUpgradesButton", "tab_powerups", -108,
                                     menu.powerupUpgradesButtonChosen);
    menu.pixelUpgradesButton = Tab(root, "PixelUpgradesButton", "tab_pixel_upgrades", 108,
                                   menu.pixelUpgradesButtonChosen);

    menu.powerupUpgrades = Page(root, "PowerupUpgrades");
    using U = UpgradeManager;
    struct PowerupRow {
        UpgradeIndex index;
        const char* name;
        void (U::*buy)();
    };
    // The order here is the order on screen. Each line ties a descriptor to the method that buys
    // it, so a mismatch would show one powerup's price and buy another.
    const PowerupRow rows[] = {
        {kFreezeEnemies, "FreezeEnemies", &U::UpgradeFreezeEnemies},
        {kDogShield, "DogShield", &U::UpgradeDogShield},
        {kMoneyMagnet, "MoneyMagnet", &U::UpgradeMoneyMagnet},
        {kTripleBullets, "TripleBullets", &U::UpgradeTripleBullets},
    };
    // The centre of the top row. The rows land at 66, 22, -22 and -66, which fills the page from
    // 88 down to -88.
    float y = 1.5f * kRowHeight;
    for (const PowerupRow& r : rows) {
        GameObject* row = Block(menu.powerupUpgrades->transform(), r.name, y);
        UpgradeRow(*shop, row->transform(), kUpgradeDescriptors[r.index], r.buy);
        y -= kRowHeight;
    }

    menu.pixelUpgrades = Page(root, "PixelUpgrades");
    Transform& pixels = menu.pixelUpgrades->transform();
    // Two sections at 22 and -22, centred on the page in the same places as the middle two powerup
    // rows.
    CoinBlocks dc = CoinSection(*shop, pixels, "DoubleCoins", 0.5f * kRowHeight,
                                kUpgradeDescriptors[kDoubleCoins], &U::UpgradeDoubleCoins,
                                &U::BuyDoubleCoins);
    CoinBlocks tc = CoinSection(*shop, pixels, "TripleCoins", -0.5f * kRowHeight,
                                kUpgradeDescriptors[kTripleCoins], &U::UpgradeTripleCoins,
                                &U::BuyTripleCoins);
    // The blocks are handed out so that whoever holds the menu can switch between locked, unlock
    // and upgrade.
    menu.doubleCoinsLockedMenu = dc.locked;
    menu.buyDoubleCoinsMenu = dc.unlock;
    menu.upgradeDoubleCoinsMenu = dc.upgrade;
    menu.tripleCoinsLockedMenu = tc.locked;
    menu.buyTripleCoinsMenu = tc.unlock;
    menu.upgradeTripleCoinsMenu = tc.upgrade;
    // The powerups' page opens first.
    menu.pixelUpgrades->SetActive(false);
    // Has to agree with the page hidden above, or both tabs would look chosen.
    menu.pixelUpgradesButtonChosen->SetActive(false);

    // A null handler is allowed: the menu is complete without it, only the two achievement signals
    // stay unconnected here.
    if (handler) {
        shop->onAchievementOneUpgrade.Connect(handler, &GPGHandler::AchievementOneUpgrade);
        shop->onAchievementAllUpgrades.Connect(handler, &GPGHandler::AchievementAllUpgrades);
    }
    return menu;
}

}  // namespace velkor
