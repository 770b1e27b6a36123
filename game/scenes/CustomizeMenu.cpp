/*
 * Assembles the two-panel skin menu and wires its widgets to the pagers that run it.
 * BuildCustomizeMenu makes the root, then for each side creates a panel, adds the pager component
 * to it and has BuildPager fill it in. After that the buttons' clicks call the pager's methods,
 * and the pager reaches the texts, figure and wear controls through the pointers stored here. A
 * pager must exist before its panel is filled, since BuildPager writes its fields and registers it
 * as the click target.
 */
#include "game/scenes/CustomizeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/ReSkin.h"
#include "game/progression/SkinPager.h"
#include "game/scenes/SkinFigures.h"
#include "game/ui/LocalizedText.h"

namespace velkor {

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Vector2;

const Color kCream = Color::FromHex(0xfff4d6);
const Color kNight = Color::FromHex(0x1a1640);
const Color kCyan = Color::FromHex(0x2de2e6);
const Color kMagenta = Color::FromHex(0xe93d82);

void Localise(engine::Text* text, const char* key) {
    // A null text is skipped, so a button without a label child goes unlabelled instead of
    // crashing.
    if (text) text->gameObject().AddComponent<LocalizedText>()->key = key;
}

// One pager's panel, centred at `x`; `figureSheet`/`figureSprite` give the figure's own art.
void BuildPager(SkinPager& pager, engine::Transform& panel, int whom, const char* figureSheet,
                const char* figureSprite) {
    engine::Image* figure = DefaultControls::CreateImage(panel, "Figure", Color::white(),
                                                         {0, 30}, {72, 72});
    figure->sprite = engine::Resources::LoadSheet(figureSheet)->Find(figureSprite);
    figure->preserveAspect = true;
    // The picture takes no pointer hits, so it cannot swallow a click meant for a control.
    figure->raycastTarget = false;
    auto* skin = figure->gameObject().AddComponent<ReSkinMainMenu>();
    skin->whomToReskin = whom;
    skin->autoUpdateOnStart = kSkinFigures.storeAutoUpdateOnStart;
    pager.storeFigure = skin;

    pager.currentSkinNameText =
        DefaultControls::CreateText(panel, "SkinName", "", 14, kCream, {0, -18}, {200, 18});
    pager.currentPageText =
        DefaultControls::CreateText(panel, "PageCounter", "", 12, kCyan, {0, -36}, {80, 14});
    // With these offsets the button covers x from -94 to -66 and the figure -36 to 36, leaving 30
    // units between them; the next button mirrors this.
    auto* prev = DefaultControls::CreateButton(panel, "PrevSkin", "<", {-80, 30}, {28, 28}, kNight,
                                               kCream);
    prev->onClick.AddListener(&pager, &SkinPager::PrevSkinPage);
    auto* next = DefaultControls::CreateButton(panel, "NextSkin", ">", {80, 30}, {28, 28}, kNight,
                                               kCream);
    next->onClick.AddListener(&pager, &SkinPager::NextSkinPage);
    auto* wear = DefaultControls::CreateButton(panel, "WearSkin", "", {0, -62}, {90, 24},
                                               kMagenta, kCream, 14);
    Localise(wear->gameObject().GetComponentInChildren<engine::Text>(true), "wear");
    wear->onClick.AddListener(&pager, &SkinPager::SelectCurrentSkin);
    pager.selectSkinButton = &wear->gameObject();
    // The worn mark has the wear button's exact centre and size, so the two must take turns:
    // showing both would draw one over the other.
    engine::Text* worn =
        DefaultControls::CreateText(panel, "Worn", "", 14, kCyan, {0, -62}, {90, 24});
    Localise(worn, "worn");
    pager.thisSkinSelectedButton = &worn->gameObject();
    // Nothing is offered until the skins are ready.
    pager.selectSkinButton->SetActive(false);
    pager.thisSkinSelectedButton->SetActive(false);
}

// Panels are 220 wide, so centres at -120 and 120 span -230 to -10 and 10 to 230: a gap of 20,
// inside the root's 480.
GameObject* Panel(engine::Transform& parent, const char* name, float x) {
    GameObject* g = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*g);
    rt.sizeDelta = {220, 180};
    rt.SetAnchoredPosition({x, 0});
    return g;
}

}  // namespace

CustomizeMenu BuildCustomizeMenu(engine::Transform& parent, ReSkinMainMenu* heroApartment,
                                 ReSkinMainMenu* dogApartment) {
    CustomizeMenu menu;
    menu.root = GameObject::Create("CustomizeMenu", &parent);
    engine::RectTransform::Of(*menu.root).sizeDelta = {480, 200};

    GameObject* hero = Panel(menu.root->transform(), "PlayerSkins", -120);
    menu.heroPager = hero->AddComponent<PlayerSkinsManager>();
    BuildPager(*menu.heroPager, hero->transform(), kSkinFigures.storeHeroWhom, "Art/Hero/hero",
               "hero_stand_0");
    // BuildPager sets only the menu's own figure; the apartment one is passed on as given, null
    // included.
    menu.heroPager->apartmentFigure = heroApartment;

    GameObject* dog = Panel(menu.root->transform(), "DogSkins", 120);
    menu.dogPager = dog->AddComponent<DogSkinsManager>();
    BuildPager(*menu.dogPager, dog->transform(), kSkinFigures.storeDogWhom, "Art/Companions/dog",
               "dog_run_0");
    menu.dogPager->apartmentFigure = dogApartment;
    return menu;
}

}  // namespace velkor
