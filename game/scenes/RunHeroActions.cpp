/*
 * Gives the hero its actions: shots, dash afterimages, the shield's look and trigger, the
 * on-screen buttons and the shot pips. BuildHeroActions stores pools and the shot sound on the
 * PlayerController, and BuildControls stores the button layouts and the pip row on the RunBuild,
 * so other code reaches them there. Pooled objects are described by prefabs, closures that make a
 * fresh object when called. The hero must exist first, with its shield if that is to be dressed,
 * and build.canvas and build.actionButton must be set beforehand, since they are read once during
 * the build.
 */
#include "game/scenes/RunHeroActions.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/run/DashController.h"
#include "game/run/DashVFXController.h"
#include "game/run/LaserFloppyController.h"
#include "game/run/LaserIndicatorsManager.h"
#include "game/run/OnScreenControlsPosition.h"
#include "game/run/PlayerActionButton.h"
#include "game/run/PlayerController.h"
#include "game/progression/ReSkin.h"
#include "game/scenes/SkinFigures.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

using engine::GameObject;
using engine::SpritePtr;
using engine::Vector2;
using Action = PlayerActionButton::PlayerAction;

constexpr const char* kActionsSheet = "Art/Hero/actions";
constexpr const char* kControlsSheet = "Art/UI/controls";

// Returns null without logging, both for a missing sheet and for a missing name. DressShield
// relies on this to keep the shield's present look when there is no art for it.
SpritePtr Find(const engine::SpriteSheetPtr& sheet, const char* name) {
    return sheet ? sheet->Find(name) : nullptr;
}

// The name is captured as a bare pointer, so it must outlive the prefab; the callers pass string
// literals, which do. The sprite is captured by value and shared by all the shots made from one
// template.
engine::Prefab LaserTemplate(const char* name, SpritePtr sprite) {
    return [name, sprite] {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layers::kHeroShots);
        g->SetTag("bullet");
        auto* view = g->AddComponent<engine::SpriteRenderer>();
        view->sprite = sprite;
        view->sortingOrder = 12;
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        // A kinematic body is not pulled down by gravity or pushed by contacts, and the trigger
        // box reports a touch without blocking, so a shot keeps the course its controller gives
        // it.
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.6f, 0.42f});
        g->AddComponent<LaserFloppyController>();
        return g;
    };
}

// An afterimage has a picture and a fade but no body or collider, so it can never touch anything
// in the run.
engine::Prefab AfterimageTemplate(SpritePtr sprite, float timeToFade) {
    return [sprite, timeToFade] {
        GameObject* g = GameObject::Create("DashAfterimage");
        auto* view = g->AddComponent<engine::SpriteRenderer>();
        view->sprite = sprite;
        view->sortingOrder = 9;  // behind the hero
        auto* fade = g->AddComponent<DashVFXController>();
        fade->timeToFade = timeToFade;
        return g;
    };
}

ObjectPooler* MakePool(const char* name, engine::Prefab prefab, int amount) {
    GameObject* g = GameObject::Create(name);
    auto* pool = g->AddComponent<ObjectPooler>();
    // The prefab and the amount are set only after the component has been added, so the pool must
    // not be filled from within AddComponent.
    pool->pooledObject = std::move(prefab);
    pool->pooledAmount = amount;
    return pool;
}

// The shield bubble: drawn around the hero, and the trigger through which enemies meet it.
void DressShield(PlayerController& pc, const engine::SpriteSheetPtr& sheet) {
    GameObject* shield = pc.shield.get();
    // A hero without a shield object is left as it is.
    if (!shield) return;
    shield->SetTag("dogshield");
    if (auto* view = shield->GetComponent<engine::SpriteRenderer>()) {
        if (SpritePtr s = Find(sheet, "dash_shield")) {
            view->sprite = s;
            // White lets the sprite show its own colours. The tint is reset only together with the
            // new sprite, so without the art the old sprite keeps its old colour.
            view->color = engine::Color::white();
        }
    }
    auto* box = shield->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    // With the offset below, the box spans 0.025 to 1.775 units above the shield's origin and 0.65
    // to either side.
    box->SetSize({1.3f, 1.75f});
    box->SetOffset({0, 0.9f});
}

// The maker, when given, has to add the button component itself and return it, because the action
// is written straight to the result. Without one the plain PlayerActionButton is added.
engine::Image* AddButton(engine::Transform& group, const std::string& name, SpritePtr sprite,
                         Action action, Vector2 at, RunBuild::ActionButtonMaker make) {
    engine::Image* image =
        engine::DefaultControls::CreateImage(group, name, engine::Color::white(), at, {40, 40});
    image->sprite = std::move(sprite);
    image->color = engine::Color{1, 1, 1, 0.85f};
    PlayerActionButton* button = make ? make(image->gameObject())
                                      : image->gameObject().AddComponent<PlayerActionButton>();
    button->playerAction = action;
    return image;
}

// A group of buttons pinned to the bottom-left or bottom-right corner.
GameObject* AddGroup(engine::Transform& parent, const std::string& name, bool right, Vector2 size) {
    GameObject* g = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*g);
    // Anchors and pivot share one corner, so the position set below is simply the inset from that
    // corner. Its x must change sign with the side: -12 on the right and 12 on the left both move
    // the group inwards.
    Vector2 corner{right ? 1.0f : 0.0f, 0};
    rt.SetAnchorsAndPivot(corner);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition({right ? -12.0f : 12.0f, 12});
    g->AddComponent<OnScreenControlsPosition>()->onTheRight = right;
    return g;
}

// Carries the art and the button maker through the layout functions, so the layouts are built from
// the same set.
struct Sprites {
    SpritePtr up, down, shoot, friendFace;
    RunBuild::ActionButtonMaker make = nullptr;  // the scene's kind of button; null: the run's
};

// Up above down on one side, shoot on the other.
GameObject* TwoSidedLayout(engine::Transform& canvas, const char* name, bool movesOnTheRight,
                           const Sprites& s) {
    // The fire group takes the side opposite to the moves, so one flag mirrors the whole layout
    // and the two groups never share a corner.
    GameObject* layout = GameObject::Create(name, &canvas);
    engine::RectTransform::Of(*layout).Stretch();
    // Two 40-unit buttons centred at 24 and -24 reach from -44 to 44, which fills the height of 88
    // and leaves a gap of 8 between them.
    GameObject* moves = AddGroup(layout->transform(), "Moves", movesOnTheRight, {40, 88});
    AddButton(moves->transform(), "UpButton", s.up, Action::MoveUp, {0, 24}, s.make);
    AddButton(moves->transform(), "DownButton", s.down, Action::MoveDown, {0, -24}, s.make);
    GameObject* fire = AddGroup(layout->transform(), "Fire", !movesOnTheRight, {40, 40});
    AddButton(fire->transform(), "ShootButton", s.shoot, Action::Shoot, {0, 0}, s.make);
    return layout;
}

// Down and up side by side on the left, shoot alone on the right.
GameObject* SingleButtonsLayout(engine::Transform& canvas, const Sprites& s) {
    GameObject* layout = GameObject::Create("ButtonControls3", &canvas);
    engine::RectTransform::Of(*layout).Stretch();
    // The same sum as in the stacked layout, turned sideways: 88 wide for two buttons with a gap
    // of 8.
    GameObject* moves = AddGroup(layout->transform(), "Moves", false, {88, 40});
    AddButton(moves->transform(), "DownButton", s.down, Action::MoveDown, {-24, 0}, s.make);
    AddButton(moves->transform(), "UpButton", s.up, Action::MoveUp, {24, 0}, s.make);
    GameObject* fire = AddGroup(layout->transform(), "Fire", true, {40, 40});
    AddButton(fire->transform(), "ShootButton", s.shoot, Action::Shoot, {0, 0}, s.make);
    return layout;
}

// The buttons go on the run screens' canvas when the scene has one; otherwise on an overlay of
// their own, without a scaler.
engine::Transform& ControlsRoot(engine::Canvas* main) {
    if (main) {
        GameObject* g = GameObject::Create("RunControlsCanvas", &main->transform());
        // The root has to fill the canvas, because the groups below it anchor to its corners and
        // the pips to its top edge.
        engine::RectTransform::Of(*g).Stretch();
        return g->transform();
    }
    GameObject* g = GameObject::Create("RunControlsCanvas");
    engine::RectTransform::Of(*g);
    g->AddComponent<engine::Canvas>()->sortingOrder = 5;
    return g->transform();
}

void BuildControls(RunBuild& build) {
    engine::Canvas* canvas = build.canvas;
    auto sheet = engine::Resources::LoadSheet(kControlsSheet);
    Sprites s{Find(sheet, "button_up"), Find(sheet, "button_down"), Find(sheet, "button_shoot"),
              Find(sheet, "button_friend"), build.actionButton};
    // Layouts, friend button and pips share this root, so they are drawn on the same canvas.
    engine::Transform& root = ControlsRoot(canvas);

    GameObject* one = TwoSidedLayout(root, "ButtonControls1", false, s);
    GameObject* two = TwoSidedLayout(root, "ButtonControls2", true, s);
    GameObject* three = SingleButtonsLayout(root, s);

    GameObject* friends = GameObject::Create("FriendsButtonControls", &root);
    engine::RectTransform::Of(*friends).Stretch();
    // The friend button has a group of its own so that it can be shown apart from the three
    // layouts. The tallest right-hand group starts at 12 and is 88 high, so it ends at 100; a
    // bottom edge at 112 clears it by 12.
    GameObject* friendGroup = AddGroup(friends->transform(), "Friend", true, {40, 40});
    // Above the right-hand buttons of every layout.
    friendGroup->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-12, 112});
    AddButton(friendGroup->transform(), "FriendButton", s.friendFace, Action::Friend, {0, 0}, s.make);

    // Everything starts hidden, so no layout takes touches until one is activated. The array index
    // is one less than the number in the layout's name: ButtonControls1 is at 0.
    for (GameObject* g : {one, two, three, friends}) g->SetActive(false);
    build.buttonControls[0] = one;
    build.buttonControls[1] = two;
    build.buttonControls[2] = three;
    build.friendsButtonControls = friends;

    // Laser energy pips, top centre.
    GameObject* pips = GameObject::Create("ShotsIndicator", &root);
    // Unlike the layouts, the pip row is left active.
    build.shotsIndicator = pips;
    engine::RectTransform& prt = engine::RectTransform::Of(*pips);
    prt.SetAnchorsAndPivot({0.5f, 1});
    prt.sizeDelta = {80, 32};
    prt.SetAnchoredPosition({0, -4});
    auto* manager = pips->AddComponent<LaserIndicatorsManager>();
    manager->fullSprite = Find(sheet, "pip_full");
    manager->emptySprite = Find(sheet, "pip_empty");
    // Pointers to the manager's four separate fields let the loop fill them in order, first shot
    // to fourth, from left to right.
    engine::Ref<engine::Image>* slots[] = {&manager->firstShotFull, &manager->secondShotFull,
                                           &manager->thirdShotFull, &manager->fourthShotFull};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -27, -9, 9 and 27, symmetric about the middle; at 12 wide the pips
        // are 6 apart.
        engine::Image* pip = engine::DefaultControls::CreateImage(
            pips->transform(), "Shot" + std::to_string(i + 1), engine::Color::white(),
            {-27.0f + 18.0f * static_cast<float>(i), -16}, {12, 12});
        // The pips start out full. The manager's sprites must be set before this loop, since the
        // picture is copied from there.
        pip->sprite = manager->fullSprite;
        pip->raycastTarget = false;  // the pips never take a touch from the play field
        pip->gameObject().AddComponent<ReSkinShotIndicators>()->spriteSheetName =
            kSkinFigures.shotIndicatorsSheet;
        *slots[i] = pip;
    }
}

}  // namespace

engine::Prefab DashPickupTemplate(std::function<void(GameObject&)> addPickup) {
    // The sheet is looked up when a pickup is made and not when the template is, unlike the shot
    // templates, which capture sprites already found.
    return [addPickup] {
        auto sheet = engine::Resources::LoadSheet(kActionsSheet);
        GameObject* g = GameObject::Create("DashPickup");
        auto* view = g->AddComponent<engine::SpriteRenderer>();
        view->sprite = Find(sheet, "dash_pickup");
        view->sortingOrder = 5;
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.6f, 0.6f});
        // Half the box's height, so the trigger stands on the pickup's origin and reaches from 0
        // to 0.6 above it.
        box->SetOffset({0, 0.3f});
        // A caller's function takes the place of DashController altogether, so it must add
        // whatever reacts to the touch.
        if (addPickup)
            addPickup(*g);
        else
            g->AddComponent<DashController>();
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

void BuildHeroActions(RunBuild& build, const HeroActionsTuning& t) {
    PlayerController* pc = build.hero;
    // Without a hero nothing here is built, and that includes the buttons and the pips.
    if (!pc) return;
    GameObject* hero = &pc->gameObject();
    auto sheet = engine::Resources::LoadSheet(kActionsSheet);

    // Floppies meet only enemies and kill boxes: they fly through the course and the hero.
    engine::Physics2D::SetLayerCollisionMask(
        layers::kHeroShots, engine::LayerMask::Of({layers::kGroundEnemies, layers::kLowRunner,
                                                   layers::kFlyers, layers::kKillBoxes})
                                .value);

    // The single and the triple shot come from the same template and differ only in name, sprite
    // and pool size. Anything changed in LaserTemplate reaches both.
    pc->friendlyLaserPool =
        MakePool("FriendlyLaserPool", LaserTemplate("LaserFloppy", Find(sheet, "laser_floppy")),
                 t.laserPoolSize);
    pc->friendlyTripleLaserPool =
        MakePool("FriendlyTripleLaserPool",
                 LaserTemplate("LaserFloppyTriple", Find(sheet, "laser_floppy_triple")),
                 t.tripleLaserPoolSize);
    // The plain and the magnet afterimages share one fade time and one pool size; only the sprite
    // tells them apart.
    pc->dashVfxPool = MakePool(
        "DashVfxPool", AfterimageTemplate(Find(sheet, "dash_ghost"), t.afterimageTimeToFade),
        t.afterimagePoolSize);
    pc->dashMagnetVfxPool =
        MakePool("DashMagnetVfxPool",
                 AfterimageTemplate(Find(sheet, "dash_ghost_magnet"), t.afterimageTimeToFade),
                 t.afterimagePoolSize);

    // A child of the hero, so the sound source moves with it.
    GameObject* sound = GameObject::Create("HeroLaserShotSound", &hero->transform());
    auto* source = sound->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioLibrary::Load("laser_shot"));
    pc->laserShotSound = source;

    DressShield(*pc, sheet);
    BuildControls(build);
}

}  // namespace velkor
