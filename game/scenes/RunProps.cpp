/*
 * Builds the run scene's props in code and checks those that play depends on. BuildRunProps makes
 * the particle and car pools first and hands them to the run record, the misc generator and the
 * run manager; the screen parts, the best-distance marker and the bonus actors follow, where the
 * objects they hang on exist. Pools receive templates, functions that make a fresh object when
 * called and carry their settings with them, so they still work after the build has returned.
 * AddPlatformProps stands apart and dresses one platform, while CheckRunProps changes nothing and
 * returns the problems it finds as text.
 */
#include "game/scenes/RunProps.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/run/BonusLevelActors.h"
#include "game/run/FPSCounter.h"
#include "game/run/GameManager.h"
#include "game/run/KittControler.h"
#include "game/run/PlatformController.h"
#include "game/run/StartSliders.h"
#include "game/run/TrailSpriteController.h"
#include "game/run/WorldProps.h"
#include "game/scenes/SceneValidator.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/world/Layers.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kPropsSheet = "Art/World/runprops";
constexpr const char* kDogSheet = "Art/Companions/dog";
constexpr int kPoolSize = 4;

// A null sheet gives a null picture instead of a crash, so the builders below need no checks of
// their own.
SpritePtr Find(const engine::SpriteSheetPtr& sheet, const std::string& name) {
    return sheet ? sheet->Find(name) : nullptr;
}

// The renderer is returned so that callers can tint it or, as the car's trail does, go on reading
// its current picture and order.
engine::SpriteRenderer* AddSprite(GameObject* g, SpritePtr s, const char* layer, int order) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// The template and the amount are assigned after AddComponent returns, so a pool class used here
// cannot count on them while it is being added.
template <class Pool = ObjectPooler>
Pool* MakePool(GameObject* parent, const std::string& name, engine::Prefab prefab, int amount) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* pool = g->AddComponent<Pool>();
    pool->pooledObject = std::move(prefab);
    pool->pooledAmount = amount;
    return pool;
}

// ---- smoke and fire --------------------------------------------------------------------------

struct Plume {
    const char* name;
    // Rate times lifetime gives the particles alive at once, and speed times lifetime roughly how
    // far they rise. Keep both products in mind when changing one value.
    float rate, lifetime, speed, size, spread;
    Color from, to;
};

// A plume that stays where it was lit; it goes back to its pool once behind the camera.
engine::Prefab PlumeTemplate(const Plume& p) {
    // The settings are copied into the template, so the caller's Plume may go away. The name is
    // copied as a bare pointer and must outlive the template, as a string literal does.
    return [p] {
        GameObject* g = GameObject::Create(p.name);
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        ps->sortingOrder = 4;
        ps->main.startLifetime = p.lifetime;
        ps->main.startSpeed = p.speed;
        ps->main.startSize = p.size;
        ps->main.startColor = p.from;
        // Particles already in the air keep their place in the world if the emitter is moved, so a
        // reused plume does not drag its old smoke along.
        ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
        ps->emission.rateOverTime = p.rate;
        // 90 degrees is straight up, which is why the platform spots carry a position and no
        // rotation.
        ps->shape.angle = 90;
        ps->shape.spread = p.spread;
        ps->shape.radius = 0.25f;
        // Both plumes end in a colour with zero alpha, so particles fade away while they shrink
        // instead of vanishing at full strength.
        ps->colorOverLifetime = {true, p.from, p.to};
        ps->sizeOverLifetime = {true, 1, 0.3f};
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// About 9 puffs live at once (5 a second for 1.8 seconds), and they climb roughly 1.6 units.
const Plume kSmoke{"Smoke",  5, 1.8f, 0.9f, 0.3f, 30, Color::FromHex(0x8d99ae, 0.8f),
                   Color::FromHex(0x4a4e69, 0)};
// Faster and shorter than smoke: 18 a second for 0.55 seconds is about 10 flames, which reach less
// than 0.9 units.
const Plume kFire{"Fire",    18, 0.55f, 1.6f, 0.18f, 25, Color::FromHex(0xffd23f),
                  Color::FromHex(0xd7263d, 0)};

// ---- the picture billboards ------------------------------------------------------------------

engine::AnimatorControllerPtr BillboardAnimator(const engine::SpriteSheetPtr& sheet) {
    // Makes an animator that works as a picture switch: nine looping one-frame states, and one
    // integer parameter that says which of them to show.
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "billboard";
    // The parameter starts at 0, which agrees with the default state set below, so the first
    // picture holds until another number is written.
    ctl->parameters.push_back({BillboardController::kParameter, engine::ParameterType::Int, 0});
    // The number k is at once the picture's suffix, the state's index and the parameter value that
    // selects it. Setting the parameter to 3 leads to state 3 with billboard_3. Adding a state
    // before these would break that match.
    for (int k = 0; k <= 8; ++k) {
        engine::AnimationClip c;
        c.name = "billboard_" + std::to_string(k);
        c.frames.push_back(Find(sheet, c.name));
        c.frameRate = 2;
        c.loop = true;
        ctl->states.push_back({c.name, c, 1});
        engine::AnimatorTransition t;
        // A source of -1 means the transition may start from any state, so nine transitions are
        // enough to get from any picture to any other.
        t.from = -1;
        t.to = k;
        t.conditions = {{BillboardController::kParameter, engine::ConditionMode::Equals,
                         static_cast<float>(k)}};
        ctl->transitions.push_back(t);
    }
    ctl->defaultState = 0;
    return ctl;
}

// ---- the car ---------------------------------------------------------------------------------

// Leaves fading copies of the car's picture behind it while it drives.
class CarTrail : public engine::Component {
  public:
    // Seconds between copies. Time is added up by frame, so at 60 frames a second a copy appears
    // on the fifth frame, after about 0.083 seconds.
    static constexpr float kEvery = 0.08f;
    // The car's own renderer. It is read anew for each copy, so a copy shows the animation frame
    // of that moment.
    engine::Ref<engine::SpriteRenderer> view;
    void Update() override {
        GlobalGameController* c = Record();
        // Nothing is left behind before the run starts or while time stands still; without the
        // time test a paused car would have no reason to be skipped here.
        if (!c || !c->gameStarted || !view || engine::Time::deltaTime() <= 0) return;
        since_ += engine::Time::deltaTime();
        if (since_ < kEvery) return;
        // The time beyond the interval is dropped, not carried over, so a long frame yields one
        // copy and no burst of late ones.
        since_ = 0;
        // The copy gets no parent: as a child of the car it would travel along instead of staying
        // behind. Nothing here keeps a pointer to it.
        GameObject* ghost = GameObject::Create("CarTrail");
        ghost->transform().SetPosition(transform().position());
        // One order below the car, 7 when the car is at 8, so copies never cover the car itself.
        auto* r = AddSprite(ghost, view->sprite, "Default", view->sortingOrder - 1);
        r->color = Color::FromHex(0xd7263d, 0.45f);
        ghost->AddComponent<TrailSpriteController>();
    }

  private:
    float since_ = 0;
};

// The animator is built once, outside the returned function, and shared by the cars made from this
// template; the object and its components are new on each call.
engine::Prefab KittTemplate(const engine::SpriteSheetPtr& sheet, KittControlerTuning tuning) {
    auto animator = std::make_shared<engine::AnimatorController>();
    animator->name = "car";
    engine::AnimationClip scan;
    scan.name = "scan";
    scan.frames = {Find(sheet, "car_0"), Find(sheet, "car_1")};
    scan.frameRate = 4;
    scan.loop = true;
    // A single state with no transitions: the two pictures alternate for ever, a full cycle taking
    // half a second.
    animator->states.push_back({"Scan", scan, 1});
    return [sheet, tuning, animator] {
        GameObject* g = GameObject::Create("Kitt");
        g->SetTag("kitt");
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so gravity and collisions do not push the car; its movement has to come from
        // code.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // What it touches dies: the box covers the body from the wheels to the roof.
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        // With the offset below, the box reaches from y -0.75 to 0.15 around the car's centre. The
        // roof collider starts exactly where it ends.
        box->SetSize({3.8f, 0.9f});
        box->SetOffset({0, -0.3f});
        auto* view = AddSprite(g, Find(sheet, "car_0"), "Default", 8);
        g->AddComponent<engine::Animator>()->SetController(animator);
        // The hero may hop on the roof.
        GameObject* roof = GameObject::Create("Roof", &g->transform());
        // The roof is a separate child because it needs the ground layer and a solid collider,
        // while the car's own box is a trigger.
        roof->SetLayer(layers::kGround);
        auto* top = roof->AddComponent<engine::BoxCollider2D>();
        // The roof spans y 0.15 to 0.35, so feet resting on it are 0.2 above the deadly box.
        // Raising that box or lowering the roof eats up this gap.
        top->SetSize({1.6f, 0.2f});
        top->SetOffset({0.2f, 0.25f});
        // Hands the collider to the platform effector, which makes it one-way: solid from above,
        // passable from below.
        top->SetUsedByEffector(true);
        roof->AddComponent<engine::PlatformEffector2D>();
        g->AddComponent<KittControler>()->tuning = tuning;
        g->AddComponent<CarTrail>()->view = view;
        return g;
    };
}

// ---- screens: frame counter and slides -------------------------------------------------------

void BuildFrameCounter(RunBuild& build) {
    GameObject* g = GameObject::Create("FrameCounter", &build.canvas->transform());
    auto& rt = engine::RectTransform::Of(*g);
    // Anchor and pivot both sit in the top right corner, so the negative offsets below move the
    // counter left and down from it.
    rt.SetAnchorsAndPivot({1, 1});
    rt.sizeDelta = {90, 14};
    rt.SetAnchoredPosition({-40, -38});
    auto* text = g->AddComponent<engine::Text>();
    text->text = "FPS:";
    text->fontSize = 12;
    text->color = Color::FromHex(0xfff4d6);
    text->alignment = engine::TextAnchor::MiddleRight;
    // The text must not catch touches meant for the controls under it.
    text->raycastTarget = false;
    auto* counter = g->AddComponent<FPSCounter>();
    counter->fpsCounter = text;
    // Built switched off; the GUI manager gets the object and can switch it on.
    g->SetActive(false);
    build.gui->frameCounter = g;
}

// The HUD parts rise the last few units into place as play begins.
void BuildSlides(RunBuild& build, const StartSlidesTuning& t) {
    // Relies on the screens having been built, since it reads their parts and their final places.
    // A part that is absent is skipped.
    GUIManager& gui = *build.gui;
    if (GameObject* menu = gui.startMenu.get()) {
        auto* slide = menu->AddComponent<StartMenuController>();
        slide->speed = t.speed;
        slide->acceleration = t.acceleration;
        gui.startMenuController = slide;
    }
    for (GameObject* part : {gui.currentScore.get(), gui.pauseButton.get()}) {
        if (!part) continue;
        auto& rt = engine::RectTransform::Of(*part);
        // The place must be read before the part is moved down below, because where the screens
        // put it is where the slide has to end.
        const Vector2 end = rt.anchoredPosition();
        auto* slide = part->AddComponent<StartUIController>();
        slide->endPosition = {end.x, end.y, 0};
        // The line at which the slide counts as arrived. With an end at y -20, snapWithin 2 and
        // riseBy 30, the part starts at -50 and crosses the line at -22.
        slide->setPosition = {end.x, end.y - t.snapWithin, 0};
        slide->speed = t.speed;
        slide->acceleration = t.acceleration;
        rt.SetAnchoredPosition({end.x, end.y - t.riseBy});
        gui.startUiControllers.emplace_back(slide);
    }
}

// ---- billboards and the best marker ----------------------------------------------------------

void BuildBestScoreBillboard(RunBuild& build, const engine::SpriteSheetPtr& sheet, float floorY) {
    GameObject* board = GameObject::Create("BestScoreBoard");
    board->transform().SetPosition({-3.2f, floorY, 0});  // behind the hero at the start
    AddSprite(board, Find(sheet, "best_board"), "Default", 6);

    // This canvas text is never shown as built; it holds the words, and the board's own component
    // receives it further down.
    GameObject* label = GameObject::Create("YourBestBillboardString", &build.canvas->transform());
    auto* held = label->AddComponent<engine::Text>();
    held->text = "YOUR BEST";
    label->SetActive(false);

    GameObject* text = GameObject::Create("BestScoreBillboard", &board->transform());
    text->transform().SetLocalPosition({0, 1.45f, 0});
    text->AddComponent<engine::SpriteRenderer>();
    text->AddComponent<WorldLabel>()->color = Color::FromHex(0xffd23f);
    text->AddComponent<BestScoreBillboard>()->yourBestBillboardString = held;

    // Sparkles over the board now and then.
    GameObject* sparks = GameObject::Create("BoardSparkles", &board->transform());
    sparks->transform().SetLocalPosition({0, 2.2f, 0});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->sortingOrder = 8;
    // No play on awake, no loop and a rate of zero: the system emits nothing by itself, and its
    // sparkles depend on the BurstController added at the end.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.8f;
    ps->main.startSpeed = 1.2f;
    ps->main.startSize = 1.0f / 12;
    ps->main.startColor = Color::FromHex(0xfff4d6);
    ps->emission.rateOverTime = 0;
    ps->shape = {90, 140, 1.2f};
    ps->colorOverLifetime = {true, Color::FromHex(0xfff4d6), Color::FromHex(0xffd23f, 0)};
    board->AddComponent<BurstController>()->particleSystems.emplace_back(ps);
}

// The marker stands at the mode's best distance; rage keeps no best distance, and a first run
// has none to pass.
void BuildBestMarker(const RunBuild& build, const engine::SpriteSheetPtr& sheet, float floorY) {
    const GlobalGameController& r = *build.record;
    // Modes other than 0 and 1 give 0 and so no marker. The hero starts at x 0, so the distance
    // serves directly as the marker's x: a best of 120 stands at 120.
    const float best = r.gameMode == 0 ? r.maxRunDistance : r.gameMode == 1 ? r.hcMaxRunDistance : 0;
    if (best <= 0) return;
    GameObject* marker = GameObject::Create("YourBestPoint");
    marker->transform().SetPosition({best, floorY, 0});
    AddSprite(marker, Find(sheet, "best_marker"), "Default", 6);
    marker->AddComponent<YourBestPoint>();
}

// ---- the bonus level's actors ----------------------------------------------------------------

void BuildBonusActors(const RunBuild& build, const PropDicePtr& dice) {
    // The actors hang under the bonus background, so the camera must have been built first.
    // Without a manager or a background there is nothing to do.
    GameObject* back = build.manager ? build.manager->bonusBackground.get() : nullptr;
    if (!back) return;
    auto dogSheet = engine::Resources::LoadSheet(kDogSheet);
    GameObject* dog = GameObject::Create("BonusLevelDog", &back->transform());
    // Positions are relative to the background, which rides with the camera, so the dog starts 15
    // units left of its centre wherever the run has got to.
    dog->transform().SetLocalPosition({-15, -3.2f, -1});
    auto* walker = dog->AddComponent<BonusLevelDog>();
    // The dog and the drifters share the dice they are given, so they draw from the same source
    // instead of each having one.
    walker->dice = dice;
    // The dog in three coats, drawn at half its doubled pixels.
    for (uint32_t coat : {0xffffffu, 0xffd23fu, 0x5ef2c2u}) {
        GameObject* pic = GameObject::Create("DogPicture", &dog->transform());
        pic->transform().SetLocalScale({0.5f, 0.5f, 1});
        AddSprite(pic, Find(dogSheet, "dog_run_1"), "Background", 2)->color = Color::FromHex(coat);
        pic->AddComponent<BonusLevelBGDogController>();
        walker->dogs.emplace_back(pic);
    }

    struct Drifter {
        const char* sheet;
        const char* sprite;
    };
    const Drifter kinds[] = {{"Art/Enemies/flying", "flying_0"},
                             {"Art/Enemies/runner", "runner_right_0"},
                             {"Art/Enemies/flying_mid", "flying_mid_0"}};
    // The drifters start to the right of the centre, 4 units apart and at different heights, so
    // they do not overlap.
    const Vector3 starts[] = {{14, 3.5f, -1}, {18, 1.0f, -1}};
    for (size_t i = 0; i < std::size(starts); ++i) {
        GameObject* enemy = GameObject::Create("BonusLevelEnemy", &back->transform());
        enemy->transform().SetLocalPosition(starts[i]);
        auto* drifter = enemy->AddComponent<BonusLevelEnemy>();
        drifter->dice = dice;
        // Each drifter carries a picture of all three kinds and keeps them in its list, so it can
        // change its look without loading or creating anything.
        for (const Drifter& k : kinds) {
            GameObject* pic = GameObject::Create("EnemyPicture", &enemy->transform());
            AddSprite(pic, Find(engine::Resources::LoadSheet(k.sheet), k.sprite), "Background", 2)
                ->color = Color::FromHex(0xff7eb6, 0.85f);
            drifter->enemies.emplace_back(pic);
        }
    }
}

}  // namespace

// Adds the parts as children, so they move with the platform and share its lifetime. The spots are
// stored in the order given.
void AddPlatformProps(GameObject* platform, const std::vector<PlatformSpot>& spots, bool billboard,
                      const PropDicePtr& dice) {
    auto* props = platform->AddComponent<PlatformController>();
    props->dice = dice;
    for (const PlatformSpot& s : spots) {
        GameObject* spot = GameObject::Create("VfxSpot", &platform->transform());
        // Our emitters point up on their own: the spots keep no tilt.
        spot->transform().SetLocalPosition({s.x, s.y, 0});
        props->vfxTransforms.emplace_back(&spot->transform());
    }
    // The test for empty spots also guards spots.back() below, which is undefined on an empty
    // list.
    if (!billboard || spots.empty()) return;
    auto sheet = engine::Resources::LoadSheet(kPropsSheet);
    GameObject* board = GameObject::Create("Billboard", &platform->transform());
    board->transform().SetLocalPosition({spots.back().x, spots.back().y, 0});
    // A negative order puts the board behind the props and the car, which use 4 and above on the
    // same layer.
    AddSprite(board, Find(sheet, "billboard_0"), "Default", -2);
    board->AddComponent<engine::Animator>()->SetController(BillboardAnimator(sheet));
    board->AddComponent<BillboardController>()->dice = dice;
}

void BuildRunProps(RunBuild& build, const RunTuning& t) {
    GlobalGameController& record = *build.record;
    auto sheet = engine::Resources::LoadSheet(kPropsSheet);
    // One parent keeps the pools together in the scene; they take no position from it that
    // matters.
    GameObject* pools = GameObject::Create("PropPools");
    record.smokePool = MakePool(pools, "SmokePool", PlumeTemplate(kSmoke), kPoolSize);
    record.firePool = MakePool(pools, "FirePool", PlumeTemplate(kFire), kPoolSize);
    // One car is enough for the pool, and without a misc generator no car pool is made.
    if (MiscGenerator* misc = build.misc)
        misc->theKittPool = MakePool(pools, "KittPool", KittTemplate(sheet, t.kitt), 1);
    if (GameManager* run = build.manager) {
        // The manager's list is how the pools get emptied together with the others, so a new pool
        // must be added here as well.
        run->allPools.push_back(record.smokePool);
        run->allPools.push_back(record.firePool);
        if (build.misc && build.misc->theKittPool) run->allPools.push_back(build.misc->theKittPool);
    }

    // These builders use the GUI and the canvas without testing them, so this condition is their
    // guard.
    if (build.gui && build.canvas) {
        BuildFrameCounter(build);
        BuildSlides(build, t.startSlides);
        BuildBestScoreBillboard(build, sheet, t.floorTop);
    }
    BuildBestMarker(build, sheet, t.floorTop);
    BuildBonusActors(build, build.propDice);
}

std::vector<std::string> CheckRunProps(const RunBuild& build, const RunTuning& t,
                                       bool kittAvailable) {
    SceneValidator v;
    const GlobalGameController* r = build.record;
    // A null record is treated as two missing pools, so the check reports it instead of crashing.
    for (auto [name, pool] : {std::pair{"SmokePool", r ? r->smokePool.get() : nullptr},
                              std::pair{"FirePool", r ? r->firePool.get() : nullptr}}) {
        v.Need(pool != nullptr, name, "pooledObject", "is missing: platforms light from it");
        // Template and amount are looked at only when the pool exists, so a missing pool gives one
        // message and not three.
        if (pool) {
            v.Need(static_cast<bool>(pool->pooledObject), name, "pooledObject", "has no template");
            v.Need(pool->pooledAmount > 0, name, "pooledAmount", "needs at least one copy");
        }
    }
    // The car's rules count only where the world offers the car; elsewhere a missing pool is no
    // problem.
    if (kittAvailable) {
        ObjectPooler* kitt = build.misc ? build.misc->theKittPool.get() : nullptr;
        v.Need(kitt && kitt->pooledObject, "MiscGenerator", "theKittPool",
               "is missing or has no template while the car is available");
        // Laid behind the hero, a car no faster than the hero would never pass it.
        v.Need(t.kitt.speedDifference > 0, "Kitt", "tuning.speedDifference",
               "must be above 0, or the car never passes the hero");
    }
    if (build.gui) {
        // This catches a bad snapWithin: BuildSlides puts the line that far below the end, so 0 or
        // less lands on or above it and is reported. Slides that no longer exist are passed over.
        for (const auto& ref : build.gui->startUiControllers) {
            const StartUIController* s = ref.get();
            if (!s) continue;
            // Each frame closes a share of the way, never all of it: a line at or past the end
            // is never crossed and the slide would run for ever.
            v.Need(s->setPosition.y < s->endPosition.y, s->name() + ".StartUIController",
                   "setPosition", "must lie below endPosition, or the slide never ends");
        }
    }
    // An empty list means that no rule was broken.
    return v.problems();
}

}  // namespace velkor
