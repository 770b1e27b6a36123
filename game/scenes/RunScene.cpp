/*
 * Assembles an endless-run scene object by object and has the result checked at the end. One
 * RunBuild travels through the builders, which read what earlier ones put there and add their own
 * parts, while the run record receives the references that components use during play. The order
 * is part of the design: canvas, screens and manager come first, then the hero, then the camera
 * that is placed from the hero, then the rest. BuildHeroFigure is kept apart from this run's
 * wiring, so the same body can be built with a different way of adding its controller.
 */
#include "game/scenes/RunScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "game/audio/GlobalSoundController.h"
#include "game/run/CameraController.h"
#include "game/run/CameraPPController.h"
#include "game/run/CameraScaler.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/AutoHide.h"
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunCompanions.h"
#include "game/scenes/RunCourse.h"
#include "game/scenes/RunEffects.h"
#include "game/scenes/RunEnvironment.h"
#include "game/scenes/RunHeroActions.h"
#include "game/scenes/RunProps.h"
#include "game/scenes/RunScreens.h"
#include "game/scenes/RunServices.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/RunSubtitles.h"
#include "game/scenes/RunUIEffects.h"
#include "game/scenes/RunWorld.h"
#include "game/scenes/SceneServices.h"
#include "game/scenes/SceneValidator.h"
#include "game/scenes/SkinFigures.h"
#include "game/scenes/TiledSprite.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"
#include "game/state/VibrationManager.h"

namespace velkor {

namespace {

using engine::GameObject;
using engine::SpritePtr;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kHeroSheet = "Art/Hero/hero";
constexpr const char* kBackSheet = "Art/World/background";

engine::SpriteRenderer* AddSprite(GameObject* g, SpritePtr s, const char* layer, int order) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Makes a one-colour picture in memory, so it cannot be missing from a sheet. The pivot is a
// fraction of the size: {0.5, 1} hangs the picture below its position, centred sideways.
SpritePtr Solid(const char* name, int w, int h, engine::Color c, Vector2 pivot) {
    return engine::MakeSprite(engine::Framebuffer::Solid(w, h, c), name, pivot);
}

// The hero's moves: standing, running, rising, falling, and the double jump's tuck.
engine::AnimatorControllerPtr HeroAnimator(const engine::SpriteSheetPtr& sheet) {
    // The states are picked by transitions from any state whose conditions describe the hero's
    // situation, so the controller sets flags and a speed and never names a state.
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "hero";
    using P = engine::ParameterType;
    for (const char* b : {"Grounded", "Wires", "JumpingUp", "DoubleJumping", "Magnet", "Dashing"})
        ctl->parameters.push_back({b, P::Bool, 0});
    ctl->parameters.push_back({"Speed", P::Float, 0});

    auto clip = [&](const char* name, std::initializer_list<const char*> frames, float fps,
                    bool loop) {
        engine::AnimationClip c;
        c.name = name;
        // Without a sheet the frames are null but still counted, so the states keep their length
        // and their indexes.
        for (const char* f : frames) c.frames.push_back(sheet ? sheet->Find(f) : nullptr);
        c.frameRate = fps;
        c.loop = loop;
        return c;
    };
    // The transitions below address states by their place in this list: 0 Stand, 1 Run, 2 Jump, 3
    // Fall, 4 Double. A new state belongs at the end, or those numbers must change too.
    ctl->states.push_back({"Stand", clip("stand", {"hero_stand_0"}, 10, true), 1});
    ctl->states.push_back(
        {"Run", clip("run", {"hero_run_0", "hero_run_1", "hero_run_2", "hero_run_3"}, 12, true),
         1});
    ctl->states.push_back({"Jump", clip("jump", {"hero_jump_0"}, 10, true), 1});
    ctl->states.push_back({"Fall", clip("fall", {"hero_fall_0"}, 10, true), 1});
    // The one clip that does not loop: two frames at 8 a second last a quarter of a second, so the
    // tuck plays once per jump.
    ctl->states.push_back(
        {"Double", clip("double", {"hero_double_0", "hero_double_1"}, 8, false), 1});
    ctl->defaultState = 0;

    using M = engine::ConditionMode;
    // A source of -1 lets the transition start from any state; all conditions in the list must
    // hold together.
    auto any = [&](int to, std::vector<engine::AnimatorCondition> when) {
        engine::AnimatorTransition t;
        t.from = -1;
        t.to = to;
        t.conditions = std::move(when);
        ctl->transitions.push_back(t);
    };
    // The three airborne moves exclude each other. While the hero rises in a double jump,
    // JumpingUp and DoubleJumping may both be set, yet just this one matches, because Jump and
    // Fall both demand DoubleJumping off.
    any(4, {{"DoubleJumping", M::If, 0}, {"Grounded", M::IfNot, 0}, {"Wires", M::IfNot, 0}});
    any(2, {{"Grounded", M::IfNot, 0},
            {"Wires", M::IfNot, 0},
            {"JumpingUp", M::If, 0},
            {"DoubleJumping", M::IfNot, 0}});
    any(3, {{"Grounded", M::IfNot, 0},
            {"Wires", M::IfNot, 0},
            {"JumpingUp", M::IfNot, 0},
            {"DoubleJumping", M::IfNot, 0}});
    // On the wires the hero runs whatever the speed; the airborne moves all require Wires to be
    // off, so they cannot take over here.
    any(1, {{"Wires", M::If, 0}});
    // On the ground, 0.1 divides running from standing. At exactly 0.1 neither condition holds and
    // the current state stays.
    any(1, {{"Grounded", M::If, 0}, {"Speed", M::Greater, 0.1f}});
    any(0, {{"Grounded", M::If, 0}, {"Speed", M::Less, 0.1f}});
    return ctl;
}

// A source of its own on a child object for each sound, so one sound need not cut off another by
// replacing its clip.
engine::AudioSource* AddSound(GameObject* parent, const char* name, const char* clip) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    // A missing recipe leaves a silent source; the hero plays on.
    s->SetClip(engine::AudioLibrary::Load(clip));
    return s;
}

}  // namespace

// The start position is where the feet go, since the colliders have their lowest points at y 0.
// The controller's maker is a plain function pointer, so a lambda passed here must capture
// nothing.
GameObject* BuildHeroFigure(const HeroBody& body, Vector3 start,
                            PlayerController& (*addController)(GameObject&)) {
    auto sheet = engine::Resources::LoadSheet(kHeroSheet);
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag("Player");
    hero->SetLayer(layers::kHero);
    hero->transform().SetPosition(start);

    auto* rb = hero->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(body.mass);
    rb->SetGravityScale(body.gravityScale);
    // Without this, a contact at one end of the cup would tip the hero over.
    rb->SetFreezeRotation(true);

    // A shallow cup under the feet: its flat bottom rests on tops, its raised ends slide over
    // the seams between pieces.
    auto* main = hero->AddComponent<engine::EdgeCollider2D>();
    main->SetPoints({{-0.3f, 0.25f}, {-0.22f, 0}, {0.22f, 0}, {0.3f, 0.25f}});
    // No friction, so tops do not brake the run and a touched side does not hold the hero up.
    main->SetFriction(0);
    // A second, wider cup for the bonus form: its flat part is 0.8 wide against 0.44. It starts
    // disabled, so the two are not active together at the start.
    auto* bonus = hero->AddComponent<engine::EdgeCollider2D>();
    bonus->SetPoints({{-0.5f, 0.3f}, {-0.4f, 0}, {0.4f, 0}, {0.5f, 0.3f}});
    bonus->SetFriction(0);
    bonus->SetEnabled(false);
    // Pixels and pickups meet the whole drawn figure (head to feet, its body's width), not the
    // cup alone.
    auto* pickupArea = hero->AddComponent<engine::BoxCollider2D>();
    // A trigger reports overlaps without blocking, so this tall box cannot catch on platforms as a
    // solid one would.
    pickupArea->SetIsTrigger(true);
    pickupArea->SetSize({0.7f, 1.58f});
    // The centre at 0.79 is half the height, which puts the bottom of the box at the feet and its
    // top at 1.58.
    pickupArea->SetOffset({0.05f, 0.79f});

    auto* view = AddSprite(hero, sheet ? sheet->Find("hero_stand_0") : nullptr, "Default", 10);
    (void)view;
    AddSkinToFigure(*hero, kSkinFigures.heroWhom);
    auto* animator = hero->AddComponent<engine::Animator>();
    animator->SetController(HeroAnimator(sheet));

    // By now the body, the colliders, the picture and the animator are on the object, so a
    // controller that looks for them while being added can find them. Its own fields are filled
    // just after.
    PlayerController* pc = &addController(*hero);
    pc->tuning = body.moves;
    pc->mainPlayerCollider = main;
    pc->bonusPlayerCollider = bonus;
    pc->pickupArea = pickupArea;

    // Makes the hero's attached effects, all switched off at first. A null picture gives a bare
    // object without a renderer, as the magnet trail below uses.
    auto child = [&](const char* name, SpritePtr s, Vector3 at, int order) {
        GameObject* g = GameObject::Create(name, &hero->transform());
        g->transform().SetLocalPosition(at);
        if (s) AddSprite(g, std::move(s), "Default", order);
        g->SetActive(false);
        return g;
    };
    // Order 11 draws the shield over the hero at 10. The pivot at 5 percent of 44 pixels lets it
    // reach about 2 pixels below the feet.
    pc->shield = child(
        "Shield", Solid("shield", 34, 44, engine::Color::FromHex(0x5ef2c2, 0.35f), {0.5f, 0.05f}),
        {0, 0, 0}, 11);
    pc->wiresVfx =
        child("WiresSparks", Solid("sparks", 6, 2, engine::Color::FromHex(0xfff4d6), {0.5f, 1}),
              {-0.2f, 0, 0}, 12);
    // Order 9 keeps the ring behind the hero, and its pivot at the top edge hangs it just under
    // the feet.
    pc->doubleJumpVfx = child(
        "DoubleJumpVfx", Solid("ring", 20, 2, engine::Color::FromHex(0x2de2e6, 0.8f), {0.5f, 1}),
        {0, 0, 0}, 9);
    pc->doubleJumpVfx->AddComponent<AutoHide>();
    pc->magnetTrail = child("MagnetTrail", nullptr, {0, 0.75f, 0}, 0);
    pc->jumpSound = AddSound(hero, "JumpSound", "jump");
    pc->bounceSound = AddSound(hero, "BounceSound", "bounce");
    pc->fallSound = AddSound(hero, "FallSound", "fall");
    return hero;
}

namespace {

// Needs the manager to exist already, because the bonus form and both colliders are handed to it.
GameObject* BuildHero(const RunTuning& t, Vector3 start, GameManager& manager) {
    GameObject* hero = BuildHeroFigure(
        {t.hero, t.heroMass, t.heroGravityScale}, start,
        [](GameObject& g) -> PlayerController& { return *g.AddComponent<PlayerController>(); });
    auto sheet = engine::Resources::LoadSheet(kHeroSheet);
    auto* pc = hero->GetComponent<PlayerController>();

    // The bonus level's hero: the same figure in the bonus colours.
    GameObject* bonusHero = GameObject::Create("BonusLevelPlayer", &hero->transform());
    auto* bonusView =
        AddSprite(bonusHero, sheet ? sheet->Find("hero_run_0") : nullptr, "Default", 10);
    bonusView->color = engine::Color::FromHex(0x2de2e6);
    bonusHero->SetActive(false);

    manager.bonusLevelPlayer = bonusHero;
    // The manager gets both cups, so it can swap them when the bonus level begins or ends without
    // searching the hero.
    manager.playerDefaultCollider = pc->mainPlayerCollider;
    manager.playerBonusCollider = pc->bonusPlayerCollider;
    return hero;
}

// Reads the hero's position and writes into the manager, the record and the build, so all of these
// must be set before the call. The canvas is optional.
GameObject* BuildCamera(const RunTuning& t, int world, GameObject* hero, GameManager& manager,
                        RunBuild& build) {
    auto back = engine::Resources::LoadSheet(kBackSheet);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    // The camera starts 7.5 units ahead of the hero, which leaves more of the course in view in
    // front than behind.
    camObj->transform().SetPosition({hero->transform().position().x + 7.5f,
                                     CameraController::kFloorY, CameraController::kCameraZ});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = t.orthographicSize;
    cam->backgroundColor = engine::Color::FromHex(0x0b0a1f);
    camObj->AddComponent<engine::LetterboxCamera>();
    camObj->AddComponent<engine::CameraEffects>()->settings = t.look;
    auto* looks = camObj->AddComponent<CameraPPController>();
    auto* follow = camObj->AddComponent<CameraController>();
    follow->cameraPP = looks;
    build.cameraController = follow;
    follow->target = hero;
    follow->tuning = t.camera;
    // A tiny one-colour picture is enough to cover the screen when stretched; it has the same
    // colour as the camera's background.
    follow->fadeTextureLoading = engine::Framebuffer::Solid(4, 4, engine::Color::FromHex(0x0b0a1f));
    auto* scaler = camObj->AddComponent<CameraScaler>();
    // Takes the canvas's scaler, so the canvas has to be created before the camera; otherwise this
    // link stays unset.
    if (build.canvas) scaler->canvasScaler = build.canvas->GetComponent<engine::CanvasScaler>();

    // The marker is not a child of the camera: it has to keep its height in the world while the
    // camera moves.
    GameObject* marker = GameObject::Create("HeightTreshold");
    marker->transform().SetPosition({0, t.heightTresholdY, 0});
    follow->heightTresholdObject = marker;

    // Backgrounds ride with the camera; the bonus one waits for the bonus level.
    GameObject* main = GameObject::Create("MainBackground", &camObj->transform());
    GameObject* sky = GameObject::Create("Sky", &main->transform());
    // The sky lies 10 units from the camera and the sun 9, and the sun's higher order also draws
    // it in front.
    sky->transform().SetLocalPosition({0, 0, 10});
    sky->transform().SetLocalScale({81, 2.6f, 1});
    auto* skyView = AddSprite(sky, back ? back->Find("sky_sunset") : nullptr, "Background", 0);
    GameObject* sun = GameObject::Create("Sun", &main->transform());
    sun->transform().SetLocalPosition({4, -0.5f, 9});
    AddSprite(sun, back ? back->Find("sun") : nullptr, "Background", 1);
    sun->AddComponent<SpriteEnvironmentController>();
    // A tint on the same picture: it lowers red and green and leaves blue whole, so the second
    // world gets a violet sky without art of its own.
    if (world == 1) skyView->color = engine::Color::FromHex(0xd9b3ff);
    build.sky = skyView;
    build.background = main;

    GameObject* bonusBack = GameObject::Create("BonusBackground", &camObj->transform());
    bonusBack->transform().SetLocalPosition({0, 0, 10});
    AddSprite(bonusBack,
              Solid("bonus_sky", 640, 360, engine::Color::FromHex(world == 1 ? 0x8a2f9e : 0x2e1f5e),
                    {0.5f, 0.5f}),
              "Background", 0);
    // Hidden for now, which hides the bonus actors later placed under it as well.
    bonusBack->SetActive(false);
    manager.mainBackground = main;
    manager.bonusBackground = bonusBack;

    // Generated objects behind this point go back to their pools; friendly shots past the other.
    GameObject* destruction = GameObject::Create("ObjectDestructionPoint", &camObj->transform());
    // Both points ride with the camera, 16 units to either side. With the hero at x 0 and the
    // camera at 7.5 they start at -8.5 and 23.5, and they move on as the camera does.
    destruction->transform().SetLocalPosition({-16, 0, 5});
    GameObject* laserEnd =
        GameObject::Create("FriendlyLaserDestructionPoint", &camObj->transform());
    laserEnd->transform().SetLocalPosition({16, 0, 5});
    build.record->destructionPoint = destruction;
    build.record->friendlyLaserDestructionPoint = laserEnd;
    return camObj;
}

}  // namespace

// World 1 selects the second world's look and name; in this file any other number is treated as
// the first world.
void BuildRunScene(int world, const RunTuning& t, const RunWorldTuning& worldTuning,
                   const EnemiesTuning& enemies, const FriendsTuning& friends) {
    RunBuild build;
    build.world = world;
    // One dice object for the whole scene, shared by the props that need random choices.
    build.propDice = std::make_shared<PropDice>();
    build.record = &RecordForScene();
    GlobalGameController& record = *build.record;

    // The run screens' canvas: the camera scaler sets its match, and the effects and on-screen
    // controls join it.
    build.canvas = engine::DefaultControls::CreateCanvas("EndlessSceneCanvas");
    record.theCanvas = build.canvas;

    // The screens connect to the run controller in their Start, which must come before the
    // controller's own: it shows the start menu at once.
    build.gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    build.gui->hudTuning = t.hud;
    GameObject* managerObj = GameObject::Create("GameManager");
    auto* manager = managerObj->AddComponent<GameManager>();
    // The manager goes into both the build and the record: the builders use the first, components
    // in play the second.
    build.manager = manager;
    record.theGameManager = manager;
    manager->tuning = t.manager;
    // The scene's haptics: it reads the player's vibration setting when it starts.
    record.theVibrationManager =
        GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();

    // The hero's origin is at the feet, so the height of the floor's top is the right start height
    // with nothing added.
    Vector3 start{0, t.floorTop, 0};
    GameObject* startPoint = GameObject::Create("StartPoint");
    startPoint->transform().SetPosition(start);
    record.startPointObject = startPoint;

    GameObject* hero = BuildHero(t, start, *manager);
    // Later builders reach the hero through this pointer, so it has to be set before the first of
    // them runs.
    build.hero = hero->GetComponent<PlayerController>();
    record.thePlayer = build.hero;
    record.heroTransform = &hero->transform();
    // BuildCamera returns the object but leaves its controller in the build, which the next line
    // reads; swapping the two would store a null controller.
    build.camera = BuildCamera(t, world, hero, *manager, build);
    record.theCameraController = build.cameraController;
    // From here on the order follows need: the hero and the camera are in place, and each builder
    // may use what the ones above it added.
    BuildHeroActions(build);
    BuildRunEffects(build, t.score);
    BuildRunWorld(build, t, worldTuning);
    BuildRunCompanions(build, friends);
    BuildRunSubtitles(build, t.heroSubtitles, t.dogSubtitles);
    BuildRunScreens(build);
    BuildRunUIEffects(build, t.uiEffects);
    // Props come after the screens because the slides take the current places of the score and the
    // pause button as their end points.
    BuildRunProps(build, t);
    BuildRunEnemies(build, enemies);
    BuildRunSound(build, t.sound);
    BuildRunServices(build, t.share);
    BuildRunEnvironment(build, worldTuning.environment);
    // Joins two finished parts, so it can run only once both the screens and the enemies have been
    // built.
    HandEnemiesToTheScreens(build);
    // The dead menu empties the enemies and their shots too.
    for (ObjectPooler* pool : build.enemyPools) manager->allPools.push_back(pool);

    // The checks gather their problems in one validator before anything is decided, so a broken
    // scene reports all of them together instead of stopping at the first.
    SceneValidator check;
    check.Add(CheckRunScene(build));
    check.Add(CheckRunCompanions(build));
    check.Add(CheckRunSubtitles(build));
    check.Add(CheckFriendsTuning(friends));
    check.Add(CheckEnemiesTuning(enemies));
    // The sound part is dereferenced here, so BuildRunSound must have set it by now.
    check.Add(CheckRunSound(*build.sound));
    check.Add(CheckRunEnvironment(build));
    check.Add(CheckUIEffectsTuning(t.uiEffects));
    check.Add(CheckShareScreenshotTuning(t.share));
    // Whether the car is available comes from the world's tuning, so a world without it is not
    // refused over the car's rules.
    check.Add(CheckRunProps(build, t, worldTuning.kittAvailable));
    // Runs last, when the scene is complete, and passes the name under which the verdict is given.
    check.AcceptOrRefuse(world == 1 ? "Endless_2" : "Endless_1");
}

}  // namespace velkor
