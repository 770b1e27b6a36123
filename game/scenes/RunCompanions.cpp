/*
 * Builds the run's companions: the dog, the caged friends with their powers, the pickups with
 * their bar and screen effect, and the meet cards. BuildRunCompanions runs the steps in order, and
 * they leave what they made in RunBuild or in the global record, which has to be set beforehand.
 * Objects that are pooled are described by template functions, closures that hold the loaded sheet
 * and make one new object per call. The two Check functions read the finished scene or the tuning
 * and return a list of problems.
 */
#include "game/scenes/RunCompanions.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/companions/FriendPowerVfx.h"
#include "game/companions/FriendlyLaser.h"
#include "game/companions/FriendsCage.h"
#include "game/companions/MeetFriendController.h"
#include "game/companions/ShockwaveController.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupLengthBar.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/PowerupVFX.h"
#include "game/powerups/Powerups.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/RunEnvironment.h"
#include "game/scenes/RunHeroActions.h"
#include "game/scenes/SceneValidator.h"
#include "game/scenes/SkinFigures.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

using engine::GameObject;
using engine::SpritePtr;
using engine::SpriteSheetPtr;
using engine::Vector2;
using engine::Vector3;
using P = engine::ParameterType;
using M = engine::ConditionMode;

constexpr const char* kDogSheet = "Art/Companions/dog";
constexpr const char* kFriendsSheet = "Art/Companions/friends";
constexpr const char* kCagesSheet = "Art/Companions/cages";
constexpr const char* kPowerupsSheet = "Art/Companions/powerups";
constexpr const char* kScreenSheet = "Art/Effects/powerup_screen";
constexpr const char* kPropsSheet = "Art/World/props";
constexpr const char* kCardsSheet = "Art/UI/cards";

// Friend kinds by name, as the art and the objects call them.
constexpr const char* kFriendNames[FriendPower::kKinds] = {"joy", "darryl", "ben"};

constexpr int kDogOrder = 9;  // just behind the hero (10)
constexpr int kPickupOrder = 5;
// The shockwave's sprite is at 36, so it passes over the burst and the rays but under the
// sparkles. New values have to keep 36 between middle and front.
constexpr int kPowerBackOrder = 30, kPowerMiddleOrder = 34, kPowerFrontOrder = 40;
constexpr int kForegroundOrder = 50;

// Gives null when there is no sheet. Child then adds no renderer, while AddSprite still adds one,
// with no sprite in it.
SpritePtr Find(const SpriteSheetPtr& sheet, const std::string& name) {
    return sheet ? sheet->Find(name) : nullptr;
}

engine::AnimationClip Clip(const SpriteSheetPtr& sheet, const std::string& name,
                           std::initializer_list<std::string> frames, float fps, bool loop) {
    engine::AnimationClip c;
    c.name = name;
    for (const std::string& f : frames) c.frames.push_back(Find(sheet, f));
    c.frameRate = fps;
    c.loop = loop;
    return c;
}

// Counts up from zero after the prefix: "dog_run_" with count 4 gives dog_run_0 to dog_run_3, and
// at 12 frames a second one round takes a third of a second. The prefix also names the clip.
engine::AnimationClip Numbered(const SpriteSheetPtr& sheet, const std::string& prefix, int count,
                               float fps, bool loop) {
    engine::AnimationClip c;
    c.name = prefix;
    for (int i = 0; i < count; ++i) c.frames.push_back(Find(sheet, prefix + std::to_string(i)));
    c.frameRate = fps;
    c.loop = loop;
    return c;
}

// Adds a transition from whatever state is playing, marked by from = -1. The target is an index
// into the states vector, so inserting or reordering states means renumbering the calls that lead
// to them.
void AnyTo(engine::AnimatorController& ctl, int to, std::vector<engine::AnimatorCondition> when) {
    engine::AnimatorTransition t;
    t.from = -1;
    t.to = to;
    t.conditions = std::move(when);
    ctl.transitions.push_back(std::move(t));
}

engine::AnimatorControllerPtr Looping(const SpriteSheetPtr& sheet, const std::string& prefix,
                                      int count, float fps) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = prefix;
    ctl->states.push_back({"Play", Numbered(sheet, prefix, count, fps, true), 1});
    return ctl;
}

// The dog's and the friends' moves: running, rising, the top of a jump, falling, on wires and
// (friends) on the magnet's hoverboard.
engine::AnimatorControllerPtr RunnerAnimator(const SpriteSheetPtr& sheet, const std::string& who,
                                             bool dog) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = who;
    for (const char* b : {"NotGrounded", "JumpingUp", "JumpingMiddle", "Wires", "Magnet"})
        ctl->parameters.push_back({b, P::Bool, 0});
    // The push order fixes the indices used by the transitions below: 0 run, 1 jump, 2 fall, 3
    // wires, 4 middle. Middle shows the jump frame.
    ctl->states.push_back({"Run", Numbered(sheet, who + "_run_", 4, 12, true), 1});
    ctl->states.push_back({"Jump", Clip(sheet, "jump", {who + "_jump_0"}, 10, true), 1});
    ctl->states.push_back({"Fall", Clip(sheet, "fall", {who + "_fall_0"}, 10, true), 1});
    ctl->states.push_back({"Wires", Clip(sheet, "wires", {who + "_wires_0"}, 10, true), 1});
    ctl->states.push_back({"Middle", Clip(sheet, "middle", {who + "_jump_0"}, 10, true), 1});
    // A friend on the hoverboard borrows the wires pose, so both flags lead to state 3. They are
    // listed ahead of the jump entries because with Wires and NotGrounded both set more than one
    // entry matches.
    if (!dog) AnyTo(*ctl, 3, {{"Magnet", M::If, 0}});
    AnyTo(*ctl, 3, {{"Wires", M::If, 0}});
    // Listed ahead of rise and fall: those two split on JumpingUp, so one of them matches whenever
    // NotGrounded is set, the top of the jump included.
    if (dog) AnyTo(*ctl, 4, {{"NotGrounded", M::If, 0}, {"JumpingMiddle", M::If, 0}});
    AnyTo(*ctl, 1, {{"NotGrounded", M::If, 0}, {"JumpingUp", M::If, 0}});
    AnyTo(*ctl, 2, {{"NotGrounded", M::If, 0}, {"JumpingUp", M::IfNot, 0}});
    AnyTo(*ctl, 0, {{"NotGrounded", M::IfNot, 0}, {"Wires", M::IfNot, 0}});
    return ctl;
}

engine::SpriteRenderer* AddSprite(GameObject* g, SpritePtr s, int order) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingOrder = order;
    return r;
}

// The position is relative to the parent. A child starts hidden unless active is passed, as the
// sparks, boards and glows do; the cage's help sign is the one built shown.
GameObject* Child(GameObject* parent, const char* name, SpritePtr s, Vector3 at, int order,
                  bool active = false) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetLocalPosition(at);
    if (s) AddSprite(g, std::move(s), order);
    g->SetActive(active);
    return g;
}

// Puts the source on a child object of its own, so one owner can carry several sounds with
// separate clips and loop settings. Nothing is started here, looping sounds included.
engine::AudioSource* AddSound(GameObject* parent, const char* name, const char* clip,
                              bool loop = false) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    s->SetLoop(loop);
    return s;
}

engine::Rigidbody2D* KinematicBody(GameObject* g) {
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    return rb;
}

// An offset of half the height stands the box on the object's origin: the dog's box is 1.3 high
// and raised 0.65, so its lower edge is at 0. The laser and the wave use no offset and are
// centred.
engine::BoxCollider2D* Trigger(GameObject* g, Vector2 size, Vector2 offset) {
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

ObjectPooler* MakePool(engine::Transform* parent, const std::string& name, engine::Prefab prefab,
                       int amount) {
    GameObject* g = GameObject::Create(name, parent);
    auto* pool = g->AddComponent<ObjectPooler>();
    pool->pooledObject = std::move(prefab);
    pool->pooledAmount = amount;
    return pool;
}

// A plain world object on the course that goes back to its pool once behind the view.
engine::Prefab PropTemplate(const std::string& name, SpritePtr sprite, int order) {
    // Captured by value, since the pool may call this after the builder has returned.
    return [name, sprite, order] {
        GameObject* g = GameObject::Create(name);
        AddSprite(g, sprite, order);
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// The dog: a kinematic body whose trigger meets enemies (as "dogshield" while it is the shield),
// with its sparks, hoverboard and shield glow, and its two running loops.
DogController* BuildDog(const RunBuild& build, const FriendsTuning& t) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kDogSheet);
    GameObject* g = GameObject::Create("Dog");
    PlayerController* hero = build.hero;
    // With no hero the dog is placed from the origin, and its target stays unset, which
    // CheckRunCompanions reports.
    Vector3 start = hero ? hero->transform().position() : Vector3{};
    g->transform().SetPosition({start.x + t.dog.distance, start.y + t.dog.height, 0});
    KinematicBody(g);
    Trigger(g, {1.4f, 1.3f}, {0, 0.65f});
    AddSprite(g, Find(sheet, "dog_run_0"), kDogOrder);
    AddSkinToFigure(*g, kSkinFigures.dogWhom);
    g->AddComponent<engine::Animator>()->SetController(RunnerAnimator(sheet, "dog", true));

    auto* dog = g->AddComponent<DogController>();
    dog->tuning = t.dog;
    if (hero) dog->target = &hero->transform();
    // The dog's art is drawn at twice its pixels: at its normal scale (0.5) it is pixel-true.
    dog->wiresVfx = Child(g, "DogWiresSparks", Find(sheet, "dog_sparks"), {-0.6f, 0, 0}, 11);
    dog->dogHoverboard = Child(g, "DogHoverboard", Find(sheet, "hoverboard"), {0, 0, 0}, 8);
    // Order 8 puts the glow behind the dog at 9, like the hoverboard, while the sparks at 11 show
    // in front. Its own animator lets it pulse whatever move the dog is in.
    GameObject* glow = Child(g, "DogShield", Find(sheet, "dog_shield_0"), {0, 0, 0}, 8);
    glow->AddComponent<engine::Animator>()->SetController(Looping(sheet, "dog_shield_", 2, 8));
    dog->shieldVfx = glow;
    dog->largeDogRunningSound = AddSound(g, "DogRunningLarge", "dog_running_large", true);
    dog->smallDogRunningSound = AddSound(g, "DogRunningSmall", "dog_running_small", true);
    return dog;
}

// A pickup's look by kind: a bobbing icon, chosen through "ChosenPowerup" (kind + 1).
engine::AnimatorControllerPtr PickupAnimator(const SpriteSheetPtr& sheet) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "powerup";
    // 0 matches no transition, so a pickup whose kind is not chosen yet stays in the empty first
    // state. Nothing leads back there: setting 0 later leaves the last icon playing.
    ctl->parameters.push_back({"ChosenPowerup", P::Int, 0});
    engine::AnimationClip none;
    none.name = "none";
    ctl->states.push_back({"None", none, 1});
    // State 0 is None, so kind k gets state k + 1 and the same number as its parameter value. Kind
    // 0 alternates powerup_0_0 and powerup_0_1 at 4 a second, half a second per bob, when
    // ChosenPowerup is 1.
    for (int k = 0; k < kPowerupKinds; ++k) {
        std::string prefix = "powerup_" + std::to_string(k) + "_";
        ctl->states.push_back({prefix, Numbered(sheet, prefix, 2, 4, true), 1});
        AnyTo(*ctl, k + 1, {{"ChosenPowerup", M::Equals, static_cast<float>(k + 1)}});
    }
    return ctl;
}

// The sheet and the animator controller are loaded once and shared by all objects the template
// makes. An empty add gives the plain Powerups; a filled one must return the component it added,
// since the sprites are written through that pointer.
engine::Prefab PickupTemplate(const PickupAdder& add) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kPowerupsSheet);
    auto animator = PickupAnimator(sheet);
    return [sheet, animator, add] {
        GameObject* g = GameObject::Create("Powerup");
        AddSprite(g, Find(sheet, "powerup_0_0"), kPickupOrder);
        g->AddComponent<engine::Animator>()->SetController(animator);
        Trigger(g, {0.7f, 0.7f}, {0, 0.35f});
        Powerups* p = add ? add(*g) : g->AddComponent<Powerups>();
        for (int k = 0; k < kPowerupKinds; ++k)
            p->powerupSprites[static_cast<size_t>(k)] =
                Find(sheet, "powerup_" + std::to_string(k) + "_0");
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// The full-screen effect of each kind, forward at the pickup and reversed at the end.
engine::AnimatorControllerPtr ScreenAnimator(const SpriteSheetPtr& sheet, float length) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "powerup_screen";
    ctl->parameters.push_back({"Reversed", P::Bool, 0});
    ctl->parameters.push_back({"Active", P::Bool, 0});
    ctl->parameters.push_back({"PowerupType", P::Int, 0});
    ctl->states.push_back({"Idle", Clip(sheet, "idle", {"screen_clear"}, 1, true), 1});
    constexpr int kFrames = 4;
    // Spreads four frames over the wanted length: 0.5 seconds gives 8 frames a second. A length of
    // 0 or less has no usable rate and falls back to 8.
    const float fps = length > 0 ? static_cast<float>(kFrames) / length : 8;
    for (int k = 0; k < kPowerupKinds; ++k) {
        std::string prefix = "screen_" + std::to_string(k) + "_";
        engine::AnimationClip forward = Numbered(sheet, prefix, kFrames, fps, false);
        // Copied before the reversal, so both directions share the rate and do not loop. With the
        // clear frame added the reverse has five frames: at 8 a second it runs 0.625 seconds
        // against 0.5 forward.
        engine::AnimationClip back = forward;
        back.name = prefix + "reversed";
        std::reverse(back.frames.begin(), back.frames.end());
        // Ends on nothing, so the last frame does not linger.
        back.frames.push_back(Find(sheet, "screen_clear"));
        // Index of the state about to be added, so it has to be read before the two pushes. Idle
        // is 0, kind 0 takes 1 and 2, kind 1 takes 3 and 4: forward is 1 + 2k and reversed the one
        // after.
        int f = static_cast<int>(ctl->states.size());
        ctl->states.push_back({prefix + "forward", forward, 1});
        ctl->states.push_back({prefix + "reversed", back, 1});
        const float type = static_cast<float>(k);
        AnyTo(*ctl, f,
              {{"Active", M::If, 0}, {"Reversed", M::IfNot, 0}, {"PowerupType", M::Equals, type}});
        AnyTo(*ctl, f + 1,
              {{"Active", M::If, 0}, {"Reversed", M::If, 0}, {"PowerupType", M::Equals, type}});
    }
    // Clearing Active returns to the clear frame from any kind and direction. The entries above
    // all require Active, so none competes with this one.
    AnyTo(*ctl, 0, {{"Active", M::IfNot, 0}});
    return ctl;
}

void BuildPowerupScreen(RunBuild& build, const FriendsTuning& t, PowerupManager& manager);

// Needs the record and an existing MiscGenerator. The pickup generator is stored in misc, which is
// how HandPoolsToTheRun later finds its pool. The screen parts come last because the bar is
// attached to the manager made here.
void BuildPowerups(RunBuild& build, const FriendsTuning& t, MiscGenerator& misc) {
    GlobalGameController& record = *build.record;
    GameObject* root = GameObject::Create("PowerupManager");
    auto* manager = root->AddComponent<PowerupManager>();
    manager->powerupCollectSound = AddSound(root, "PowerupCollect", "powerup_collect");
    manager->powerupEndSound = AddSound(root, "PowerupEnd", "powerup_end");
    record.thePowerupManager = manager;
    build.powerups = manager;

    auto* gen = GameObject::Create("PowerupGenerator")->AddComponent<PowerupGenerator>();
    gen->powerupPool = MakePool(&gen->transform(), "PowerupPool", PickupTemplate({}),
                                t.powerupPoolSize);
    misc.powerupGenerator = gen;
    BuildPowerupScreen(build, t, *manager);
}

void BuildPowerupScreen(RunBuild& build, const FriendsTuning& t, PowerupManager& manager) {
    GlobalGameController& record = *build.record;
    // No canvas means no bar and no screen effect; the manager's bar and the record's
    // thePowerupVFX are left as they were.
    if (!build.canvas) return;
    engine::Transform& canvas = build.canvas->transform();
    // The bar runs along the top under the laser pips: 600 half-units wide when full.
    GameObject* barObj = GameObject::Create("PowerupLengthBar", &canvas);
    auto& brt = engine::RectTransform::Of(*barObj);
    // Anchor and pivot at the top centre hang the bar 38 units below the edge and let it widen
    // evenly to both sides. It is half a unit wide and grows through its x scale: scale 600 covers
    // 300 units, and the starting scale of 0 shows nothing.
    brt.SetAnchorsAndPivot({0.5f, 1});
    brt.sizeDelta = {0.5f, 3};
    brt.SetAnchoredPosition({0, -38});
    barObj->transform().SetLocalScale({0, 1, 1});
    auto* barImage = barObj->AddComponent<engine::Image>();
    barImage->raycastTarget = false;
    manager.thePowerupLengthBar = barObj->AddComponent<PowerupLengthBar>();
    // The run screens hide it in the bonus level and show it with the HUD.
    if (build.gui) build.gui->powerupLengthBar = barObj;

    // Built shown: its first frame takes its animator and hides it.
    SpriteSheetPtr screen = engine::Resources::LoadSheet(kScreenSheet);
    GameObject* vfxObj = GameObject::Create("PowerupVFX", &canvas);
    engine::RectTransform::Of(*vfxObj).Stretch();
    auto* image = vfxObj->AddComponent<engine::Image>();
    // The image covers the whole canvas, so as a raycast target it could catch touches meant for
    // the controls.
    image->raycastTarget = false;
    image->sprite = Find(screen, "screen_clear");
    auto* animator = vfxObj->AddComponent<engine::Animator>();
    animator->SetController(ScreenAnimator(screen, t.powerupVfxLength));
    // The object has no SpriteRenderer, so the animator's frames are sent to the UI image. The
    // callback holds a Ref and tests it, because a raw pointer would dangle if the image were
    // destroyed first.
    engine::Ref<engine::Image> target = image;
    animator->SetSpriteTarget([target](const SpritePtr& s) {
        if (engine::Image* i = target.get()) i->sprite = s;
    });
    auto* controller = vfxObj->AddComponent<PowerupVFXController>();
    // The clips' frame rate comes from this same length, so the two have to change together.
    controller->animationLength = t.powerupVfxLength;
    auto* vfxGen = GameObject::Create("PowerupVFXGenerator")->AddComponent<PowerupVFXGenerator>();
    vfxGen->powerupVfx = vfxObj;
    vfxGen->theVFXController = controller;
    record.thePowerupVFX = vfxGen;
}

// kind indexes kFriendNames unchecked, so it has to be from 0 to kKinds - 1. An empty add gives
// the plain FriendsCageController; a filled one must return the controller it added, because the
// kind is written to it.
engine::Prefab CageTemplate(int kind, const FriendsTuning& t, const CageAdder& add) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kCagesSheet);
    std::string name = kFriendNames[kind];
    // Copied out because the template outlives this call, and a captured reference to t could
    // dangle.
    float flash = t.flashInterval;
    return [sheet, name, kind, flash, add] {
        GameObject* g = GameObject::Create("FriendCage_" + name);
        // Unlike the dog and the friends, the cage is not made kinematic and its box is not made a
        // trigger: gravity brings it down to the ground, and the frozen rotation keeps it upright.
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(3);
        rb->SetFreezeRotation(true);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.3f, 1.5f});
        box->SetOffset({0, 0.75f});
        box->SetFriction(0);
        AddSprite(g, Find(sheet, "cage_" + name), 6);
        (add ? add(*g) : g->AddComponent<FriendsCageController>())->friendKind = kind;
        GameObject* sign = Child(g, "HelpSign", Find(sheet, "help_sign"), {0.55f, 1.9f, 0}, 7, true);
        sign->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        sign->AddComponent<FriendsCageHelpController>()->flashInterval = flash;
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

engine::Prefab FriendTemplate(int kind, const FriendsTuning& t) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kFriendsSheet);
    std::string name = kFriendNames[kind];
    auto animator = RunnerAnimator(sheet, name, false);
    auto rolling = Looping(sheet, "ben_roll_", 4, 16);
    // Anything that is neither shockwave nor shooter gets the rolling tuning, matching the default
    // branch of the switch below. The two have to agree, or a friend would run on another kind's
    // numbers.
    FriendTuning tuning = kind == FriendPower::kShockwave ? t.shockwave
                          : kind == FriendPower::kShooter ? t.shooter
                                                          : t.rolling;
    return [sheet, name, kind, animator, rolling, tuning] {
        GameObject* g = GameObject::Create("Friend_" + name);
        g->SetLayer(layers::kFriendsPower);
        KinematicBody(g);
        AddSprite(g, Find(sheet, name + "_run_0"), FriendController::kDefaultOrder);
        g->AddComponent<engine::Animator>()->SetController(animator);
        FriendController* f = nullptr;
        // Each branch sets f, so the shared fields after the switch are written without a null
        // check.
        switch (kind) {
            case FriendPower::kShockwave:
                f = g->AddComponent<FriendControllerShockwave>();
                break;
            case FriendPower::kShooter: {
                auto* s = g->AddComponent<FriendControllerShooter>();
                s->shotSound = AddSound(g, "ShotSound", "friend_shot");
                f = s;
                break;
            }
            default: {
                auto* r = g->AddComponent<FriendControllerRolling>();
                GameObject* ball = Child(g, "RollingVfx", Find(sheet, "ben_roll_0"), {0, 0, 0}, 8);
                ball->AddComponent<engine::Animator>()->SetController(rolling);
                r->rollingVfx = ball;
                auto* box = Trigger(g, {0.9f, 0.9f}, {0, 0.45f});
                // Off at the start, so the friend touches nothing through it while it merely runs.
                // The rolling controller gets it as rollingCollider.
                box->SetEnabled(false);
                r->rollingCollider = box;
                f = r;
                break;
            }
        }
        f->tuning = tuning;
        f->wiresVfx = Child(g, "WiresSparks", Find(sheet, "friend_sparks"), {-0.25f, 0, 0}, 9);
        // A used friend falls back out of view and returns to its pool there.
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// One row of the power's effect. The frames are named by the prefix and a number from 0, so
// "power_back_" with 3 frames means power_back_0 to power_back_2. PowerVfxTemplate turns a row
// into a pool template.
struct PowerLayer {
    const char* name;
    const char* prefix;
    int frames;
    int order;
    float spin;
    float scale;  // the burst is drawn large, in doubled pixels
};

// The power's back, middle and front layers.
constexpr PowerLayer kPowerLayers[3] = {
    {"FriendPowerBurst", "power_back_", 3, kPowerBackOrder, 0, 2},
    {"FriendPowerRays", "power_rays_", 2, kPowerMiddleOrder, 90, 2},
    {"FriendPowerSparkles", "power_sparkle_", 3, kPowerFrontOrder, 0, 2},
};

// The layer is captured as a copy, but its name and prefix are bare pointers. The table's rows
// point to string literals, which last for the whole program; another row needs text that lives as
// long as the template.
engine::Prefab PowerVfxTemplate(const PowerLayer& layer, float lifetime) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kFriendsSheet);
    auto animator = Looping(sheet, layer.prefix, layer.frames, 10);
    return [sheet, layer, lifetime, animator] {
        GameObject* g = GameObject::Create(layer.name);
        g->transform().SetLocalScale({layer.scale, layer.scale, 1});
        AddSprite(g, Find(sheet, std::string(layer.prefix) + "0"), layer.order);
        auto* a = g->AddComponent<engine::Animator>();
        a->SetController(animator);
        // Played while the game's time stands still.
        a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        auto* vfx = g->AddComponent<FriendPowerVfx>();
        vfx->lifetime = lifetime;
        vfx->spin = layer.spin;
        return g;
    };
}

// A pooled shot: a kinematic body with a small centred trigger. What it can hit is decided by its
// layer, whose mask BuildMiscGenerator sets once for all objects on it.
engine::Prefab FriendLaserTemplate() {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kFriendsSheet);
    return [sheet] {
        GameObject* g = GameObject::Create("FriendLaser");
        g->SetLayer(layers::kFriendsShots);
        g->SetTag("bullet");
        AddSprite(g, Find(sheet, "friend_laser"), 12);
        KinematicBody(g);
        Trigger(g, {0.6f, 0.3f}, {0, 0});
        g->AddComponent<FriendlyLaserController>();
        g->AddComponent<FriendlyLaserDestroyer>();
        return g;
    };
}

// The wave rides beside the camera, off to the left until the power sends it across.
GameObject* BuildShockwave(const RunBuild& build, const FriendsTuning& t) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kFriendsSheet);
    // As a child of the camera the wave travels with the view, and its local x is a distance from
    // the camera. With no camera it has no parent, and the same numbers become world coordinates.
    GameObject* g = GameObject::Create(
        "ShockWave", build.camera ? &build.camera->transform() : nullptr);
    g->SetLayer(layers::kFriendsPower);
    // The dog carries this tag while it is the shield, so contacts that test for it treat the wave
    // alike.
    g->SetTag("dogshield");
    g->transform().SetLocalPosition({MiscGenerator::kShockwaveStart.x, 0, 5});
    KinematicBody(g);
    Trigger(g, {2, 16}, {0, 0});
    AddSprite(g, Find(sheet, "wave_0"), 36);
    g->AddComponent<engine::Animator>()->SetController(Looping(sheet, "wave_", 2, 12));
    g->AddComponent<ShockwaveController>()->speed = t.shockwaveSpeed;
    g->SetActive(false);
    return g;
}

// Cards are pushed in kind order, so meetFriendCards[k] belongs to kFriendNames[k] if the vector
// was empty on entry. A filled add attaches its own controller in place of MeetFriendController.
void BuildMeetCards(RunBuild& build, const MeetCardAdder& add) {
    if (!build.canvas) return;
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kCardsSheet);
    for (int k = 0; k < FriendPower::kKinds; ++k) {
        std::string name = kFriendNames[k];
        GameObject* g = GameObject::Create("MeetFriendCard_" + name, &build.canvas->transform());
        auto& rt = engine::RectTransform::Of(*g);
        rt.sizeDelta = {96, 112};
        auto* image = g->AddComponent<engine::Image>();
        image->sprite = Find(sheet, "card_" + name);
        image->raycastTarget = false;
        if (add)
            add(*g);
        else
            g->AddComponent<MeetFriendController>();
        g->SetActive(false);
        build.meetFriendCards.push_back(g);
    }
}

// Publishes the generator in the record and RunBuild, then fills its pools, shockwave and sounds,
// with the pools as children of its object. The powerup generator is still unset on return;
// BuildPowerups links it.
MiscGenerator* BuildMiscGenerator(RunBuild& build, const FriendsTuning& t) {
    GlobalGameController& record = *build.record;
    GameObject* root = GameObject::Create("MiscGenerator");
    auto* misc = root->AddComponent<MiscGenerator>();
    misc->tuning = t.misc;
    record.theMiscGenerator = misc;
    build.misc = misc;
    // Level generation reaches misc through this link. It is skipped when the record has no
    // ObjectGenerator, so that one has to be built first.
    if (ObjectGenerator* gen = record.theObjectGenerator.get()) gen->miscSpawner = misc;
    engine::Transform* at = &root->transform();

    misc->theDashPool = MakePool(
        at, "DashPool",
        [] {
            // The first call gives the template, the second makes the object. The wrapper adds
            // ObjectDestroyer, so a missed pickup goes back to its pool.
            GameObject* g = DashPickupTemplate()();
            g->AddComponent<ObjectDestroyer>();
            return g;
        },
        t.dashPoolSize);
    SpriteSheetPtr props = engine::Resources::LoadSheet(kPropsSheet);
    for (const char* prop : {"prop_hydrant", "prop_bush", "prop_cone"})
        misc->foregroundPools.push_back(
            MakePool(at, std::string(prop) + "Pool",
                     ForegroundProp(PropTemplate(prop, Find(props, prop), kForegroundOrder)),
                     t.foregroundPoolSize));
    misc->theLastRunSignPool = MakePool(
        at, "LastRunSignPool", PropTemplate("LastRunSign", Find(props, "last_run_sign"), 3), 1);

    // The index ties the lists together: friendCagePools[k] and friendPools[k] are for the same
    // kind.
    for (int k = 0; k < FriendPower::kKinds; ++k) {
        std::string name = kFriendNames[k];
        misc->friendCagePools.push_back(
            MakePool(at, "FriendCagePool_" + name, CageTemplate(k, t, {}), t.cagePoolSize));
        misc->friendPools.push_back(
            MakePool(at, "FriendPool_" + name, FriendTemplate(k, t), t.friendPoolSize));
    }
    FriendPowerVfxPools vfx = MakeFriendPowerVfxPools(at, t);
    misc->friendPowerVfxPool = vfx.back;
    misc->friendPowerMiddleVfxPool = vfx.middle;
    misc->friendPowerForegroundVfxPool = vfx.front;
    misc->shockWave = BuildShockwave(build, t);

    // Kept in the record and not in misc, so HandPoolsToTheRun has to name it separately.
    record.shootingFriendLaserPool =
        MakePool(at, "ShootingFriendLaserPool", FriendLaserTemplate(), t.friendLaserPoolSize);
    // The friend's lasers, like the hero's, meet only enemies and kill boxes.
    engine::Physics2D::SetLayerCollisionMask(
        layers::kFriendsShots, engine::LayerMask::Of({layers::kGroundEnemies, layers::kLowRunner,
                                                      layers::kFlyers, layers::kKillBoxes})
                                   .value);

    misc->friendPolaroidSound = AddSound(root, "FriendPolaroidSound", "friend_polaroid");
    misc->friendPowerVfxStartSound = AddSound(root, "FriendPowerVfxStartSound", "friend_power");
    misc->benRollingSound = AddSound(root, "BenRollingSound", "ben_rolling");
    misc->joyShockwaveSound = AddSound(root, "JoyShockwaveSound", "joy_shockwave");
    return misc;
}

// The dead menu empties every pool made here.
void HandPoolsToTheRun(const RunBuild& build, const MiscGenerator& misc) {
    // With no run controller there is no list to fill. Pools that were not made are passed over by
    // add, which keeps null entries out of allPools.
    GameManager* run = build.manager;
    if (!run) return;
    auto add = [run](const engine::Ref<ObjectPooler>& pool) {
        if (pool) run->allPools.push_back(pool);
    };
    for (const auto& pool : misc.foregroundPools) add(pool);
    for (const auto& pool : misc.friendCagePools) add(pool);
    for (const auto& pool : misc.friendPools) add(pool);
    for (const engine::Ref<ObjectPooler>& pool :
         {misc.theDashPool, misc.theLastRunSignPool, misc.friendPowerVfxPool,
          misc.friendPowerMiddleVfxPool, misc.friendPowerForegroundVfxPool,
          build.record->shootingFriendLaserPool})
        add(pool);
    // The pickup pool belongs to PowerupGenerator, so it is reached by a cast, which gives null
    // for another kind of generator or for none. The hand-over therefore has to follow
    // BuildPowerups, or this pool would be left out.
    if (auto* gen = dynamic_cast<PowerupGenerator*>(misc.powerupGenerator.get()))
        add(gen->powerupPool);
}

}  // namespace

// This and the next few functions open builders of the unnamed namespace to other code. They pass
// their arguments straight on, so the same conditions apply.
DogController* BuildCompanionDog(const RunBuild& build, const FriendsTuning& t) {
    return BuildDog(build, t);
}
engine::Prefab FriendCageTemplate(int kind, const FriendsTuning& t, const CageAdder& add) {
    return CageTemplate(kind, t, add);
}
engine::Prefab FriendFigureTemplate(int kind, const FriendsTuning& t) {
    return FriendTemplate(kind, t);
}
engine::Prefab PowerupPickupTemplate(const PickupAdder& add) {
    return PickupTemplate(add);
}
// build.record must be set even when there is no canvas, as it is dereferenced before the canvas
// is tested.
void BuildPowerupBarAndScreen(RunBuild& build, const FriendsTuning& t, PowerupManager& manager) {
    BuildPowerupScreen(build, t, manager);
}
void BuildFriendMeetCards(RunBuild& build, const MeetCardAdder& add) {
    BuildMeetCards(build, add);
}
ObjectPooler* MakeCompanionPool(engine::Transform* parent, const std::string& name,
                                engine::Prefab prefab, int amount) {
    return MakePool(parent, name, std::move(prefab), amount);
}
// Makes three pools of equal size. names and kPowerLayers are read by the same index and the
// result is filled by position, so all of them have to keep the order back, middle, front.
FriendPowerVfxPools MakeFriendPowerVfxPools(engine::Transform* parent, const FriendsTuning& t) {
    const char* names[3] = {"FriendPowerVfxPool", "FriendPowerMiddleVfxPool",
                            "FriendPowerForegroundVfxPool"};
    ObjectPooler* pools[3] = {};
    for (int i = 0; i < 3; ++i)
        pools[i] = MakePool(parent, names[i], PowerVfxTemplate(kPowerLayers[i], t.friendPowerVfxLifetime),
                            t.powerVfxPoolSize);
    return {pools[0], pools[1], pools[2]};
}

// Hero, camera, canvas, gui and manager are used if present, so they should be filled in earlier.
// MiscGenerator comes before the powerups because their generator is stored in it, and the
// hand-over comes last because it collects pools from both.
void BuildRunCompanions(RunBuild& build, const FriendsTuning& t) {
    GlobalGameController& record = *build.record;
    build.dog = BuildDog(build, t);
    record.theDogController = build.dog;
    MiscGenerator* misc = BuildMiscGenerator(build, t);
    BuildPowerups(build, t, *misc);
    BuildMeetCards(build, {});
    HandPoolsToTheRun(build, *misc);
}

// Gathers the problems it finds instead of stopping at the first. Pointers are tested before their
// fields, so a missing generator gives one line and its pools are not looked at.
std::vector<std::string> CheckRunCompanions(const RunBuild& b) {
    SceneValidator v;
    v.Need(b.dog != nullptr, "Dog", "DogController", "is missing");
    v.Need(b.powerups != nullptr, "PowerupManager", "PowerupManager", "is missing");
    v.Need(b.misc != nullptr, "MiscGenerator", "MiscGenerator", "is missing");
    if (DogController* dog = b.dog)
        v.Need(static_cast<bool>(dog->target), "Dog", "target", "is not set");
    if (MiscGenerator* m = b.misc) {
        v.Need(!m->friendCagePools.empty(), "MiscGenerator", "friendCagePools",
               "needs a pool per friend kind drawn from");
        // Both lists are indexed by kind, so friendPools may be longer but not shorter: 3 cage
        // pools with 2 friend pools is reported.
        v.Need(m->friendCagePools.size() <= m->friendPools.size(), "MiscGenerator",
               "friendPools", "needs a friend pool for every cage pool's kind");
        v.Need(m->friendCagePools.size() <= static_cast<size_t>(FriendPower::kKinds),
               "MiscGenerator", "friendCagePools",
               "has more pools than there are friend kinds (" +
                   std::to_string(m->friendCagePools.size()) + ")");
        // Goes by index so the message can name the entry, such as friendPools[1]. A pool without
        // a template has nothing to copy and is reported like a missing one.
        for (size_t i = 0; i < m->friendPools.size(); ++i)
            v.Need(m->friendPools[i] && m->friendPools[i]->pooledObject, "MiscGenerator",
                   "friendPools[" + std::to_string(i) + "]", "is missing or has no template");
        // Pairs each list with its field name, so one loop tests the three alike and still says
        // which is short. With 3 cage pools, a list of 2 colours is reported.
        const std::pair<const char*, const std::vector<engine::Color>*> colors[] = {
            {"tuning.friendVfxColors", &m->tuning.friendVfxColors},
            {"tuning.friendMiddleVfxColors", &m->tuning.friendMiddleVfxColors},
            {"tuning.friendForegroundVfxColors", &m->tuning.friendForegroundVfxColors},
        };
        for (auto [field, list] : colors)
            v.Need(list->size() >= m->friendCagePools.size(), "MiscGenerator", field,
                   "needs a colour per friend kind");
        v.Need(static_cast<bool>(m->shockWave), "MiscGenerator", "shockWave", "is missing");
        v.Need(static_cast<bool>(m->powerupGenerator), "MiscGenerator", "powerupGenerator",
               "is missing");
    }
    if (b.record)
        v.Need(static_cast<bool>(b.record->shootingFriendLaserPool), "GlobalGameController",
               "shootingFriendLaserPool", "is not set");
    return v.problems();
}

// Works on the numbers alone, so no scene has to be built. The object names in the messages are
// those the builders give, such as "Friend_" plus "ben", so a problem can be traced to its object.
std::vector<std::string> CheckFriendsTuning(const FriendsTuning& t) {
    SceneValidator v;
    // Adds the value to the message: a flash interval of 0 reads "must be above 0, is 0". NaN
    // fails the comparison too and is reported.
    auto positive = [&v](float value, const char* object, const char* field, const char* why) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        v.Need(value > 0, object, field, std::string(why) + ", is " + text);
    };
    // Without these a power would never end: the flag of the wave, the rolling friend's lap.
    positive(t.shockwaveSpeed, "ShockWave", "tuning.speed", "must be above 0 or the wave never ends");
    positive(t.rolling.rollingSpeed, "Friend_ben", "tuning.rollingSpeed",
             "must be above 0 or the rolling friend never leaves");
    // A repeating call with no period would fire every frame.
    positive(t.shooter.timeBetweenShots, "Friend_darryl", "tuning.timeBetweenShots",
             "must be above 0");
    positive(t.flashInterval, "HelpSign", "flashInterval", "must be above 0");
    v.Need(t.shooter.timesToShoot >= 1, "Friend_darryl", "tuning.timesToShoot",
           "must be at least 1, is " + std::to_string(t.shooter.timesToShoot));
    // 0 is allowed here, because ScreenAnimator falls back to 8 frames a second for it.
    v.Need(t.powerupVfxLength >= 0, "PowerupVFX", "animationLength", "must not be negative");
    // A friend waiting ahead of the hero would meet what the hero should.
    for (auto [name, f] : {std::pair{"Friend_joy", &t.shockwave}, {"Friend_darryl", &t.shooter},
                           {"Friend_ben", &t.rolling}})
        v.Need(f->distanceStore < 0, name, "tuning.distanceStore",
               "must be below 0 (behind the hero)");
    v.Need(t.dog.heightDamping > 0, "Dog", "tuning.heightDamping", "must be above 0");
    return v.problems();
}

}  // namespace velkor
