// The hub's room: the sliding panel (main buttons above, the apartment view a screen below), the
// furniture with its unlock animations, the hero and dog figures, the confetti, the car crossing
// the main buttons, and the credits.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AptSoundController.h"
#include "game/hub/AptFurnitureManager.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/CreditsManager.h"
#include "game/hub/MainMenuKITTController.h"
#include "game/hub/MainMenuMovingMenusController.h"
#include "game/progression/ReSkin.h"
#include "game/scenes/AptBuild.h"
#include "game/scenes/AptTuning.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/UIConfetti.h"

namespace velkor {

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

// Turns the hub's tuning into a tree of scene objects and records the main ones in the AptBuild it
// is given, which also brings in the interface, sound and music. BuildAptRoom drives everything
// and its order matters: BuildFurniture makes the layers and the furniture manager, BuildFigures
// then looks up one of those layers by name, and BuildConfetti hands its object to that manager.
// Among siblings the later one draws on top, so moving a call changes what covers what. Positions
// are canvas units from the parent's centre, on a screen of 640 by 360.
constexpr Vector2 kScreen{640, 360};
// The room's art is drawn at half the canvas's resolution.
constexpr float kRoomScale = 2;

const Color kCream = Color::FromHex(0xfff4d6);
const Color kNight = Color::FromHex(0x0b0a1f);
const Color kInk = Color::FromHex(0x1a1640);
const Color kCyan = Color::FromHex(0x2de2e6);
const Color kMagenta = Color::FromHex(0xe93d82);
const Color kGold = Color::FromHex(0xffd23f);

// A container with no image of its own: it draws nothing itself and serves to place, size and
// order its children or to carry a component.
GameObject* Node(Transform& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, &parent);
    RectTransform& rt = RectTransform::Of(*g);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return g;
}

// An image of `sprite` at `scale` times its pixels, its bottom centre at `foot`.
Image* Standing(Transform& parent, const std::string& name, const SpritePtr& sprite, Vector2 foot,
                float scale) {
    Vector2 size{8, 8};
    // A sprite of 20 by 30 pixels at scale 2 gives a rect of 40 by 60. Without a sprite the 8 by 8
    // size stays, so callers still get an object to attach components to.
    if (sprite) size = {sprite->rect.width * scale, sprite->rect.height * scale};
    // Created at the origin and moved only after the pivot has become the bottom centre, because
    // the position is that of the pivot.
    Image* image = DefaultControls::CreateImage(parent, name, Color::white(), {0, 0}, size);
    image->sprite = sprite;
    // Touches are ignored by default; BuildFigures switches this back on for the two figures that
    // react to taps.
    image->raycastTarget = false;
    RectTransform& rt = RectTransform::Of(image->gameObject());
    rt.pivot = {0.5f, 0};
    rt.SetAnchoredPosition(foot);
    return image;
}

// Room pixels (origin bottom left) to the apartment view's canvas units (origin its centre).
Vector2 InRoom(float x, float y) {
    // With a scale of 2, room pixel (0, 0) maps to (-320, -180), (160, 90) to the centre (0, 0)
    // and (320, 180) to the top right corner (320, 180).
    return {x * kRoomScale - kScreen.x / 2, y * kRoomScale - kScreen.y / 2};
}

// Idle until "justUnlocked", then a short flash-in once, then the piece for good.
void UnlockAnimator(Image& image, const engine::SpriteSheetPtr& sheet, const std::string& name) {
    // Each piece gets a controller of its own, because the clips hold that piece's sprites.
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "furniture_" + name;
    ctl->parameters.push_back({"justUnlocked", engine::ParameterType::Bool, 0});
    const SpritePtr piece = sheet ? sheet->Find(name) : nullptr;
    const SpritePtr flash = sheet ? sheet->Find(name + "_flash") : nullptr;
    engine::AnimationClip still{"still", {piece}, 1, true, {}};
    // Ends on the plain piece, which is also what Shown displays, so the change of state is not
    // visible.
    engine::AnimationClip unlock{
        "unlock", {flash, piece, flash, piece, flash, piece}, 8, false, {}};
    // The transitions below name states by their index in this list: Idle 0, Unlock 1, Shown 2.
    // Inserting a state earlier means renumbering them.
    ctl->states.push_back({"Idle", still, 1});
    ctl->states.push_back({"Unlock", unlock, 1});
    ctl->states.push_back({"Shown", still, 1});
    engine::AnimatorTransition in;
    in.from = 0;
    in.to = 1;
    in.conditions.push_back({"justUnlocked", engine::ConditionMode::If, 0});
    engine::AnimatorTransition settle;
    // Unlock is left by exit time alone, with no condition. No transition leads out of Shown, so
    // the flash can't repeat even while justUnlocked stays true.
    settle.from = 1;
    settle.to = 2;
    settle.hasExitTime = true;
    settle.exitTime = 1;
    ctl->transitions = {in, settle};
    auto* animator = image.gameObject().AddComponent<engine::Animator>();
    animator->SetController(ctl);
    // The callback holds a Ref and tests it, so it does nothing once the image is gone. A null
    // frame is skipped as well: if the sheet has no _flash sprite, the piece just stays on screen
    // while the unlock clip runs.
    engine::Ref<Image> target = &image;
    animator->SetSpriteTarget([target](const SpritePtr& s) {
        if (target && s) target->sprite = s;
    });
}

void Localise(engine::Text* text, const char* key) {
    // Accepts null so that the result of a child search can be passed straight in, as the credits'
    // close button does.
    if (text) text->gameObject().AddComponent<LocalizedText>()->key = key;
}

void BuildCar(AptBuild& build, Transform& panel) {
    const MainMenuKITTTuning& t = build.tuning->kitt;
    const engine::SpriteSheetPtr props = engine::Resources::LoadSheet("Art/World/runprops");
    const SpritePtr car0 = props ? props->Find("car_0") : nullptr;
    Image* car = Standing(panel, "KITT", car0, {t.endPosition.x, t.endPosition.y}, kRoomScale);
    // Standing leaves the pivot at the foot; the car uses its centre instead.
    RectTransform::Of(car->gameObject()).pivot = {0.5f, 0.5f};
    // The scanner light sweeping across its nose.
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "hub_car";
    // If car_1 is not in the sheet its frame is null and the callback below ignores it, leaving
    // car_0 showing. With one state and no transitions the loop has nowhere else to go.
    engine::AnimationClip scan{"scan", {car0, props ? props->Find("car_1") : nullptr}, 4, true, {}};
    ctl->states.push_back({"Scan", scan, 1});
    auto* animator = car->gameObject().AddComponent<engine::Animator>();
    animator->SetController(ctl);
    engine::Ref<Image> target = car;
    animator->SetSpriteTarget([target](const SpritePtr& s) {
        if (target && s) target->sprite = s;
    });
    build.kitt = car->gameObject().AddComponent<MainMenuKITTController>();
    build.kitt->tuning = t;
}

void BuildFurniture(AptBuild& build, Transform& view) {
    const AptTuning& t = *build.tuning;
    const engine::SpriteSheetPtr sheet = engine::Resources::LoadSheet("Art/Hub/furniture");
    // Drawn back to front; the figures stand between the floor pieces and the front row.
    Transform* layers[4];
    // The names follow the numeric order of the tuning's layer values, since p.layer is cast
    // straight to an index further down. Those values must stay within 0 to 3, and BuildFigures
    // looks Front up by name.
    const char* names[4] = {"Wall", "Back", "Floor", "Front"};
    // Each layer is centred and as large as the view, so InRoom's result means the same place in
    // all four.
    for (int i = 0; i < 4; ++i) layers[i] = &Node(view, names[i], {0, 0}, kScreen)->transform();

    auto* furniture = view.gameObject().AddComponent<AptFurnitureManager>();
    build.furniture = furniture;
    furniture->theAptGUIManager = build.gui;
    furniture->theAptSoundController = build.sound;
    for (const AptTuning::FurniturePiece& p : t.furniture) {
        Transform& layer = *layers[static_cast<int>(p.layer)];
        Image* piece = Standing(layer, p.sprite, sheet ? sheet->Find(p.sprite) : nullptr,
                                InRoom(p.x, p.y), kRoomScale);
        UnlockAnimator(*piece, sheet, p.sprite);
        piece->gameObject().SetActive(false);
        // Pieces start hidden and are listed in the tuning's order, so an index into this list is
        // the same index into t.furniture.
        furniture->stuffToUnlock.emplace_back(&piece->gameObject());
    }
    build.apartmentView = &view.gameObject();
}

void BuildFigures(AptBuild& build, Transform& view) {
    const AptTuning& t = *build.tuning;
    // This layer exists only after BuildFurniture has run on the same view, and the result is
    // dereferenced directly, so that call must come first.
    Transform& figures = *view.Find("Front");
    const engine::SpriteSheetPtr heroSheet = engine::Resources::LoadSheet("Art/Hero/hero");
    const engine::SpriteSheetPtr dogSheet = engine::Resources::LoadSheet("Art/Companions/dog");
    // The dog's sheet is drawn at twice its pixels already.
    Image* hero =
        Standing(figures, "ZudizApartment", heroSheet ? heroSheet->Find("hero_stand_0") : nullptr,
                 InRoom(t.heroSpot.x, t.heroSpot.y), kRoomScale);
    Image* dog =
        Standing(figures, "ViruvApartment", dogSheet ? dogSheet->Find("dog_run_0") : nullptr,
                 InRoom(t.dogSpot.x, t.dogSpot.y), kRoomScale / 2);
    auto dress = [](Image& figure, int whom) {
        // The rect was sized from the standing sprite, so a skin with other proportions is fitted
        // into it rather than stretched.
        figure.preserveAspect = true;
        auto* skin = figure.gameObject().AddComponent<ReSkinMainMenu>();
        skin->whomToReskin = whom;
        skin->autoUpdateOnStart = true;
        return skin;
    };
    build.heroApartment = dress(*hero, ReSkinner::kWhomPlayer);
    build.dogApartment = dress(*dog, ReSkinner::kWhomDog);
    // Tapping the hero cheers; tapping the dog barks and earns praise.
    if (AptSoundController* sound = build.sound) {
        // A button needs its image to receive touches, and Standing turned that off. Without a
        // sound controller both figures stay untouchable and get no button.
        hero->raycastTarget = true;
        hero->gameObject().AddComponent<engine::Button>()->onClick.AddListener(
            sound, &AptSoundController::Rad);
        dog->raycastTarget = true;
        dog->gameObject().AddComponent<engine::Button>()->onClick.AddListener(
            sound, &AptSoundController::Bark);
    }
    // The figures stand before the back row and the rug, behind the front row.
    hero->transform().SetSiblingIndex(0);
    // Together with the line above this gives hero, dog, then the front pieces, so the dog covers
    // the hero where they overlap.
    dog->transform().SetSiblingIndex(1);
}

void BuildConfetti(AptBuild& build, Transform& view) {
    GameObject* g = Node(view, "LvlUpConfetti", {0, -40}, {8, 8});
    auto* confetti = g->AddComponent<UIConfetti>();
    confetti->colours = {kMagenta, kCyan, kGold, Color::FromHex(0x5ef2c2), Color::FromHex(0xff7eb6),
                         kCream};
    build.confetti = confetti;
    // The link is made only if BuildFurniture has already set build.furniture.
    if (build.furniture) build.furniture->lvlUpConfetti = g;
}

// One credits page: a heading and its lines (proper names, not translated).
GameObject* CreditsPage(Transform& menu, const char* name, const char* headingKey,
                        std::initializer_list<const char*> lines) {
    GameObject* page = Node(menu, name, {0, 0}, {520, 230});
    engine::Text* heading = DefaultControls::CreateText(page->transform(), "Heading", "", 16, kCyan,
                                                        {0, 92}, {500, 20});
    Localise(heading, headingKey);
    float y = 60;
    // Lines sit 20 apart from y 60 down, so six lines end at -40. A ninth, at -100, is the last
    // that still fits the page, whose lower edge is at -115.
    for (const char* line : lines) {
        DefaultControls::CreateText(page->transform(), "Line", line, 14, kCream, {0, y}, {500, 16});
        y -= 20;
    }
    return page;
}

void BuildCredits(AptBuild& build) {
    Transform& canvas = build.canvas->transform();
    Image* bg = DefaultControls::CreateImage(canvas, "CreditsMenu", kInk, {0, 0}, kScreen);
    GameObject* menu = &bg->gameObject();
    Transform& m = menu->transform();
    engine::Text* title =
        DefaultControls::CreateText(m, "Title", "", 24, kCream, {0, 150}, {400, 28});
    Localise(title, "credits_title");

    auto* credits = menu->AddComponent<CreditsManager>();
    // This page has no fixed lines: its two texts are translated, so they are added separately
    // below the heading.
    GameObject* team = CreditsPage(m, "CreditsTeam", "credits_team", {});
    Localise(
        DefaultControls::CreateText(team->transform(), "Roles", "", 14, kCream, {0, 40}, {500, 16}),
        "credits_roles");
    Localise(DefaultControls::CreateText(team->transform(), "Thanks", "", 14, kGold, {0, -20},
                                         {500, 16}),
             "credits_thanks");
    credits->pages.emplace_back(team);
    credits->pages.emplace_back(
        CreditsPage(m, "CreditsLibraries", "credits_libraries",
                    {"SDL2 - ZLIB", "SDL2_IMAGE - ZLIB", "SDL2_TTF - ZLIB", "FREETYPE - FTL",
                     "BOX2D - MIT", "OPENAL SOFT - LGPL 2.1"}));
    // Reuses the heading of the page before, because the list of libraries is split over two
    // pages.
    credits->pages.emplace_back(CreditsPage(
        m, "CreditsLibrariesMore", "credits_libraries",
        {"NLOHMANN JSON - MIT", "OPENSSL - APACHE 2.0", "TERMINUS FONT - SIL OFL 1.1"}));

    auto* prev = DefaultControls::CreateButton(m, "PrevCredits", "<", {-200, -130}, {32, 28},
                                               kNight, kCream);
    prev->onClick.AddListener(credits, &CreditsManager::PrevCreditsPage);
    auto* next =
        DefaultControls::CreateButton(m, "NextCredits", ">", {200, -130}, {32, 28}, kNight, kCream);
    next->onClick.AddListener(credits, &CreditsManager::NextCreditsPage);
    credits->leftPrevButton = &prev->gameObject();
    credits->rightNextButton = &next->gameObject();
    credits->currentPageText =
        DefaultControls::CreateText(m, "PageCounter", "", 14, kGold, {0, -130}, {80, 16});
    if (AptGUIManager* gui = build.gui) {
        auto* back = DefaultControls::CreateButton(m, "CloseCredits", "", {0, -160}, {120, 24},
                                                   kMagenta, kCream, 14);
        Localise(back->gameObject().GetComponentInChildren<engine::Text>(true), "back");
        // Keeps plain pointers: the menu is an ancestor of this button, and the gui has to outlive
        // it.
        back->onClick.AddListener([gui, menu] { gui->CloseMenu(menu); });
    }
    menu->SetActive(false);
    build.creditsMenu = menu;
    build.credits = credits;
}

}  // namespace

void BuildAptRoom(AptBuild& build) {
    // Returns without a message and leaves build as it was. The gui and the sound controller may
    // be null, but they are handed to components during this call, so one set afterwards would not
    // be picked up.
    if (!build.tuning || !build.canvas) return;
    const AptTuning& t = *build.tuning;
    Transform& canvas = build.canvas->transform();

    // The panel that slides, resting with the main buttons on screen.
    GameObject* moving = Node(canvas, "MovingMenus", {0, 0}, kScreen);
    build.movingMenus = moving;
    auto* slide = moving->AddComponent<MainMenuMovingMenusController>();
    slide->tuning = t.slide;
    slide->menuMusic = build.menuMusic;
    slide->theAptGUIManager = build.gui;
    build.slide = slide;

    // One screen height lower, at y -360, so raising the panel by 360 brings the apartment into
    // view and takes the main buttons out.
    GameObject* view = Node(moving->transform(), "ApartmentView", {0, -kScreen.y}, kScreen);
    Image* room =
        DefaultControls::CreateImage(view->transform(), "Room", Color::white(), {0, 0}, kScreen);
    room->sprite = engine::Resources::LoadSprite("Art/Hub/room/room");
    room->raycastTarget = true;  // the room swallows touches meant for the buttons beneath
    // These three depend on each other in this order, and they come after the room image so that
    // they draw on top of it.
    BuildFurniture(build, view->transform());
    BuildFigures(build, view->transform());
    BuildConfetti(build, view->transform());

    BuildCar(build, moving->transform());
    // Made after the car, so the buttons draw in front of it. The container is left empty here and
    // passed on through build.
    build.mainButtons = Node(moving->transform(), "MainButtons", {0, 0}, kScreen);

    // The credits are parented to the canvas rather than the moving panel, so they don't slide
    // with it, and being made later they cover it when open.
    BuildCredits(build);

    // The manager and these two controllers refer to each other; this half of the link has to wait
    // until both have been built.
    if (AptGUIManager* gui = build.gui) {
        gui->theAptFurnitureManager = build.furniture;
        gui->theMovingMenusController = slide;
    }
}

}  // namespace velkor
