/*
 * Builds the run's enemies: a template per kind, the pools that hold them, the spawner that owns
 * the enemy pools and the warning sign. MakeTemplates loads the art up front, and KindTemplate
 * wraps it in a closure that assembles the shared root, the kind's component and its own dressing
 * on each call. BuildRunEnemies puts the enemy pools on the EnemyGenerator and the shot pools on
 * the shared record, and lists both in build.enemyPools. The spawner and sign are handed to
 * record.theObjectGenerator at the end, so that generator has to exist before the call.
 */
#include "game/scenes/RunEnemies.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyCues.h"
#include "game/enemies/EnemyLaserController.h"
#include "game/enemies/WarningSignController.h"
#include "game/run/PlayerController.h"
#include "game/scenes/TiledSprite.h"
#include "game/state/GlobalGameController.h"
#include "game/world/EnemyEventSkinner.h"
#include "game/world/Layers.h"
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

constexpr const char* kFxSheet = "Art/Enemies/enemy_fx";
constexpr int kEnemyOrder = 8;  // behind the hero (10)
// Over the hero at 10, so shots, the beam and the warning sign stay visible when they cross it.
constexpr int kShotOrder = 12;
constexpr float kFrameRate = 10;

SpritePtr Find(const SpriteSheetPtr& sheet, const std::string& name) {
    return sheet ? sheet->Find(name) : nullptr;
}

engine::AnimationClip Clip(const SpriteSheetPtr& sheet, const std::string& prefix, int count,
                           float fps = kFrameRate) {
    engine::AnimationClip c;
    c.name = prefix;
    for (int i = 0; i < count; ++i)
        c.frames.push_back(Find(sheet, prefix + "_" + std::to_string(i)));
    c.frameRate = fps;
    c.loop = true;
    return c;
}

// A controller of looping states; `when` gives each later state the bools that lead to it
// (any state, in order), and the first state is where it starts and falls back to.
struct State {
    const char* name;
    const char* prefix;
    int frames;
    std::vector<engine::AnimatorCondition> when;
};
// Turns the table into a controller: bools become parameters, each row a state, and each row with
// conditions a transition into that state. The tables below are written so that exactly one row
// holds for each mix of bools; keep that when adding a row, or the table's order starts to matter.
engine::AnimatorControllerPtr Controller(const std::string& name, const SpriteSheetPtr& sheet,
                                         std::vector<const char*> bools,
                                         const std::vector<State>& states) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = name;
    // Flags start at 0, so a runner begins in WalkLeft and a jumper in Air until their flags are
    // set.
    for (const char* b : bools) ctl->parameters.push_back({b, engine::ParameterType::Bool, 0});
    for (const State& s : states)
        ctl->states.push_back({s.name, Clip(sheet, s.prefix, s.frames), 1});
    for (size_t i = 0; i < states.size(); ++i) {
        // A transition with no conditions could fire from any state at any time, so rows without
        // them get none.
        if (states[i].when.empty()) continue;
        engine::AnimatorTransition t;
        // -1 stands for any state; the target is the row's index, which matches its place in
        // ctl->states because both follow the table.
        t.from = -1;
        t.to = static_cast<int>(i);
        t.conditions = states[i].when;
        ctl->transitions.push_back(t);
    }
    ctl->defaultState = 0;
    return ctl;
}

using M = engine::ConditionMode;

// Loaded before the template is made and copied into it, so the objects it builds point at the
// same controller instead of each making one.
struct KindArt {
    SpritePtr first;  // measured for the probes
    SpritePtr ice;
    engine::AnimatorControllerPtr animator;
};

// A kind's body comes from its own sheet but its ice from the common effects sheet, so the three
// ice sizes are shared between kinds.
KindArt LoadKind(const std::string& sheetPath, const std::string& firstFrame, const char* ice,
                 const std::string& name, std::vector<const char*> bools,
                 const std::vector<State>& states) {
    auto sheet = engine::Resources::LoadSheet(sheetPath);
    auto fx = engine::Resources::LoadSheet(kFxSheet);
    return {Find(sheet, firstFrame), Find(fx, ice),
            Controller(name, sheet, std::move(bools), states)};
}

// The root every kind shares: a kill box on the kind's layer, its sprite and animator, the ice
// it shows while frozen, and the return to its pool once it falls behind.
GameObject* EnemyRoot(const char* name, int layer, const KindArt& art) {
    GameObject* g = GameObject::Create(name);
    g->SetTag("killbox");
    g->SetLayer(layer);
    auto* view = g->AddComponent<engine::SpriteRenderer>();
    view->sprite = art.first;
    view->sortingOrder = kEnemyOrder;
    g->AddComponent<engine::Animator>()->SetController(art.animator);
    g->AddComponent<EnemyEventSkinner>();
    g->AddComponent<ObjectDestroyer>();
    return g;
}

// Hidden until a freeze shows it, and drawn one order above the enemy so the ice covers it.
// KindTemplate hands it to core.freezeVfx.
GameObject* FreezeVfx(GameObject* root, const KindArt& art, float y) {
    GameObject* ice = GameObject::Create("FreezeVfx", &root->transform());
    ice->transform().SetLocalPosition({0, y, 0});
    auto* r = ice->AddComponent<engine::SpriteRenderer>();
    r->sprite = art.ice;
    r->sortingOrder = kEnemyOrder + 1;
    ice->SetActive(false);
    return ice;
}

// Frozen rotation keeps a walker upright when it meets an edge; mass and gravity come from the
// shared tuning, not the kind's own.
engine::Rigidbody2D* Body(GameObject* g, const EnemiesTuning& t) {
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(t.mass);
    rb->SetGravityScale(t.gravityScale);
    rb->SetFreezeRotation(true);
    return rb;
}

// A slim body with chamfered feet that slides over the seams between pieces of floor, narrow
// enough that the runner's forward probe finds a tile before the body touches it.
void SlimBody(GameObject* g, float halfWidth, float height) {
    // With a half width of 0.15 the flat sole runs from -0.09 to 0.09 and the corners rise to
    // 0.06, so a slightly raised seam meets a slope instead of a wall.
    auto* c = g->AddComponent<engine::PolygonCollider2D>();
    const float h = halfWidth;
    c->SetPoints(
        {{-h, 0.06f}, {-h + 0.06f, 0}, {h - 0.06f, 0}, {h, 0.06f}, {h, height}, {-h, height}});
    c->SetFriction(0);
}

// Round bottoms roll over the seams between pieces of floor.
void Wheel(GameObject* g, float radius, float centreY) {
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetOffset({0, centreY});
    c->SetFriction(0);
}

// The offset is from the object's pivot, so walkers pass half their height to stand the box on the
// ground: 0.9 tall with 0.45 up spans 0 to 0.9.
engine::BoxCollider2D* Box(GameObject* g, Vector2 size, Vector2 offset, bool trigger) {
    auto* b = g->AddComponent<engine::BoxCollider2D>();
    b->SetSize(size);
    b->SetOffset(offset);
    b->SetIsTrigger(trigger);
    b->SetFriction(0);
    return b;
}

// A kind's template: the shared root, its ice at `iceY` over its pivot, the kind's component with
// its tuning and the scene's cues, and what `dress` adds (its body, colliders and extras).
template <class Kind, class Tuning>
engine::Prefab KindTemplate(const char* name, int layer, const KindArt& art, float iceY,
                            const Tuning& tuning, engine::Ref<EnemyCues> cues,
                            std::function<void(GameObject&, Kind&)> dress,
                            Kind* (*make)(GameObject&) = nullptr) {
    // Captures by value, because the template is kept in a pool and called after this function and
    // MakeTemplates have returned. The name is copied as a bare pointer, so it has to outlive the
    // template; the callers pass literals.
    return [=] {
        GameObject* g = EnemyRoot(name, layer, art);
        Kind* k = make ? make(*g) : g->AddComponent<Kind>();
        k->tuning = tuning;
        k->core.scoreToGive = tuning.scoreToGive;
        k->core.freezeVfx = FreezeVfx(g, art, iceY);
        k->core.cues = cues;
        // Last, so dress finds the component tuned and can fill in fields of it, as the jumper's
        // arrows and the big flyer's beam do.
        dress(*g, *k);
        return g;
    };
}

struct Templates {
    std::vector<engine::Prefab> runners;
    engine::Prefab jumper, shooter, lowrun, flying, flyingMid, flyingBig;
    engine::Prefab shooterShot, flyingShot, flyingMidShot;
};

Templates MakeTemplates(const EnemiesTuning& t, engine::Ref<EnemyCues> cues,
                        const EnemyComponentMakers& make = {}) {
    Templates out;
    auto fx = engine::Resources::LoadSheet(kFxSheet);
    // Holds its own copy of the tuning, since the templates that call it outlive this function's
    // argument.
    auto walker = [t](GameObject& g) { Body(&g, t); };

    // Each skin is a separate template and later a separate pool, but all share one behaviour,
    // body and tuning, and their sheets must use the same frame names.
    static constexpr const char* kSkins[kRunnerSkins] = {"runner", "runner_1", "runner_2"};
    for (const char* skin : kSkins) {
        KindArt art = LoadKind(std::string("Art/Enemies/") + skin, "runner_right_0", "ice_small",
                               skin, {"MovingRight"},
                               {{"WalkLeft", "runner_left", 4, {{"MovingRight", M::IfNot, 0}}},
                                {"WalkRight", "runner_right", 4, {{"MovingRight", M::If, 0}}}});
        out.runners.push_back(KindTemplate<EnemyControllerRunner>(
            "Runner", layers::kGroundEnemies, art, 0.46f, t.runner, cues,
            [walker](GameObject& g, EnemyControllerRunner&) {
                walker(g);
                SlimBody(&g, 0.15f, 0.85f);
            },
            make.runner));
    }

    KindArt jumper =
        LoadKind("Art/Enemies/jumper", "jumper_stand_0", "ice_small", "jumper", {"Grounded"},
                 {{"Air", "jumper_air", 1, {{"Grounded", M::IfNot, 0}}},
                  {"Stand", "jumper_stand", 2, {{"Grounded", M::If, 0}}}});
    SpritePtr up = Find(fx, "arrow_up"), down = Find(fx, "arrow_down");
    out.jumper = KindTemplate<EnemyControllerJumper>(
        "Jumper", layers::kGroundEnemies, jumper, 0.5f, t.jumper, cues,
        [walker, up, down](GameObject& g, EnemyControllerJumper& k) {
            walker(g);
            Box(&g, {0.7f, 0.9f}, {0, 0.45f}, false);
            // Both arrows sit at the same place, above the 0.9 tall body, and start hidden, so the
            // component decides which one shows.
            auto arrow = [&](const char* name, SpritePtr s) {
                GameObject* a = GameObject::Create(name, &g.transform());
                a->transform().SetLocalPosition({0, 1.45f, 0});
                auto* r = a->AddComponent<engine::SpriteRenderer>();
                r->sprite = std::move(s);
                r->sortingOrder = kEnemyOrder + 1;
                a->SetActive(false);
                return a;
            };
            k.arrowUp = arrow("ArrowUp", up);
            k.arrowDown = arrow("ArrowDown", down);
        },
        make.jumper);

    KindArt shooter = LoadKind("Art/Enemies/shooter", "shooter_idle_0", "ice_small", "shooter", {},
                               {{"Idle", "shooter_idle", 2, {}}});
    out.shooter = KindTemplate<EnemyControllerShooter>(
        "Shooter", layers::kGroundEnemies, shooter, 0.54f, t.shooter, cues,
        [walker](GameObject& g, EnemyControllerShooter&) {
            walker(g);
            Box(&g, {0.7f, 1.0f}, {0, 0.5f}, false);
        },
        make.shooter);

    KindArt lowrun =
        LoadKind("Art/Enemies/lowrun", "lowrun_ride_0", "ice_wide", "lowrun", {"Flashing"},
                 {{"Ride", "lowrun_ride", 3, {{"Flashing", M::IfNot, 0}}},
                  {"Flash", "lowrun_flash", 1, {{"Flashing", M::If, 0}}}});
    // Its wheels (and its sprite's pivot) are 0.25 under its own y, on the floor's top.
    out.lowrun =
        KindTemplate<EnemyControllerLowrun>("Lowrun", layers::kLowRunner, lowrun, 0.25f, t.lowrun,
                                            cues, [walker](GameObject& g, EnemyControllerLowrun&) {
                                                walker(g);
                                                // Centre 0.2 less radius 0.45 puts the wheel's
                                                // lowest point at -0.25, level with the floor;
                                                // change one and the other has to follow.
                                                Wheel(&g, 0.45f, 0.2f);
                                            },
                                            make.lowrun);

    // Flyers have no body: they move by their transform and meet what touches their triggers.
    auto hover = [](Vector2 size) {
        // The generic second parameter lets one closure fit both small flyer kinds, whose boxes
        // differ only in size and are centred on the pivot.
        return [size](GameObject& g, auto&) { Box(&g, size, {0, 0}, true); };
    };
    KindArt flying = LoadKind("Art/Enemies/flying", "flying_0", "ice_small", "flying", {},
                              {{"Hover", "flying", 3, {}}});
    out.flying = KindTemplate<EnemyControllerFlying>("Flying", layers::kFlyers, flying, 0, t.flying,
                                                     cues, hover(Vector2{0.8f, 0.7f}));
    KindArt mid = LoadKind("Art/Enemies/flying_mid", "flying_mid_0", "ice_small", "flying_mid", {},
                           {{"Hover", "flying_mid", 3, {}}});
    out.flyingMid = KindTemplate<EnemyControllerFlyingMid>(
        "FlyingMid", layers::kFlyers, mid, 0, t.flyingMid, cues, hover(Vector2{0.9f, 0.7f}));

    // Flashing outranks Aiming: Idle and Aim both require it off, so with both flags raised only
    // Flash matches.
    KindArt big = LoadKind(
        "Art/Enemies/flying_big", "flying_big_idle_0", "ice_big", "flying_big",
        {"Flashing", "Aiming"},
        {{"Idle", "flying_big_idle", 2, {{"Flashing", M::IfNot, 0}, {"Aiming", M::IfNot, 0}}},
         {"Aim", "flying_big_aim", 2, {{"Flashing", M::IfNot, 0}, {"Aiming", M::If, 0}}},
         {"Flash", "flying_big_flash", 1, {{"Flashing", M::If, 0}}}});
    SpritePtr beamTile = Find(fx, "prism_beam_0");
    const float length = t.beamLength;
    out.flyingBig = KindTemplate<EnemyControllerFlyingBig>(
        "FlyingBig", layers::kFlyers, big, 0, t.flyingBig, cues,
        [beamTile, length](GameObject& g, EnemyControllerFlyingBig& k) {
            Box(&g, {2.0f, 2.6f}, {0, 0}, true);
            // The beam leaves below its core towards the left, as deadly as the flyer.
            GameObject* beam = GameObject::Create("ShootingLaser", &g.transform());
            beam->SetTag("killbox");
            beam->SetLayer(layers::kFlyers);
            // The beam's origin is its left end, and the box is offset by half the length, so it
            // reaches from -length back to the flyer's own x. A length of 10 covers -10 to 0, in a
            // band from 0.675 to 1.125 under the centre.
            beam->transform().SetLocalPosition({-length, -0.9f, 0});
            Box(beam, {length, 0.45f}, {length / 2, 0}, true);
            // Drawn width and box length come from the same value, so what is seen is what hits;
            // change them together.
            auto* view = beam->AddComponent<TiledSprite>();
            view->width = length;
            view->middle = beamTile;
            view->sortingOrder = kShotOrder;
            beam->AddComponent<PrismLaserController>();
            beam->SetActive(false);
            k.shootingLaser = beam;
        });

    // Makes a shot's prefab. The inner closure copies what it uses, since it runs after this
    // function has returned. A maker, when given, adds the scene's own laser component; only the
    // ground shooter's shot passes one.
    auto shot = [&](const char* name, const char* sprite, int layer, Vector2 size,
                    EnemyLaserController* (*laser)(GameObject&) = nullptr) {
        SpritePtr s = Find(fx, sprite);
        return engine::Prefab([name, s, layer, size, laser] {
            GameObject* g = GameObject::Create(name);
            g->SetTag("killbox");
            g->SetLayer(layer);
            auto* view = g->AddComponent<engine::SpriteRenderer>();
            view->sprite = s;
            view->sortingOrder = kShotOrder;
            g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            Box(g, size, {0, 0}, true);
            if (laser)
                laser(*g);
            else
                g->AddComponent<EnemyLaserController>();
            g->AddComponent<ObjectDestroyer>();
            return g;
        });
    };
    // A shot goes on the layer of the kind that fires it.
    out.shooterShot =
        shot("ShooterLaser", "shot_hack", layers::kGroundEnemies, {0.6f, 0.2f}, make.enemyShot);
    out.flyingShot = shot("FlyingLaser", "shot_ghost", layers::kFlyers, {0.45f, 0.45f});
    out.flyingMidShot = shot("FlyingMidLaser", "shot_zudiz", layers::kFlyers, {0.6f, 0.3f});
    return out;
}

// Besides filling the pool, this lists it in build.enemyPools, so a new pool made here is picked
// up by whatever walks that list.
template <class Pool = ObjectPooler>
Pool* MakePool(RunBuild& build, GameObject* parent, const std::string& name, engine::Prefab prefab,
               int amount) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* pool = g->AddComponent<Pool>();
    pool->pooledObject = std::move(prefab);
    pool->pooledAmount = amount;
    build.enemyPools.push_back(pool);
    return pool;
}

}  // namespace

// The warning sign rides ahead of the hero near the floor; the low runner meets its trigger.
GameObject* BuildWarningSign(const RunBuild& build, EnemyCues* cues) {
    auto fx = engine::Resources::LoadSheet(kFxSheet);
    GameObject* g = GameObject::Create("WarningSign");
    auto* view = g->AddComponent<engine::SpriteRenderer>();
    view->sprite = Find(fx, "warning_sign_0");
    view->sortingOrder = kShotOrder;
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "warning_sign";
    // Two frames at 4 a second: one full blink every half second.
    ctl->states.push_back({"Blink", Clip(fx, "warning_sign", 2, 4), 1});
    g->AddComponent<engine::Animator>()->SetController(ctl);
    // Offset by half its height, the trigger hangs from the pivot down to -1.6, towards the floor.
    Box(g, {0.8f, 1.6f}, {0, -0.8f}, true);
    auto* sign = g->AddComponent<WarningSignController>();
    if (build.hero) sign->target = &build.hero->transform();
    sign->cues = cues;
    g->SetActive(false);
    return g;
}

// Builds the full set and drops the flyers, so art for them is loaded too. The result is filled by
// position and has to follow its struct's field order.
GroundEnemyTemplates MakeGroundEnemyTemplates(const EnemiesTuning& t, EnemyCues* cues,
                                              const EnemyComponentMakers& make) {
    Templates all = MakeTemplates(t, cues, make);
    return {all.runners, all.jumper, all.shooter, all.lowrun, all.shooterShot};
}

void BuildRunEnemies(RunBuild& build, const EnemiesTuning& t) {
    GameObject* genObj = GameObject::Create("EnemyGenerator");
    // One cue object for the whole scene: the enemies and the warning sign all point at it.
    auto* cues = genObj->AddComponent<EnemyCues>();
    auto* gen = genObj->AddComponent<EnemyGenerator>();
    gen->tuning = t.spawner;
    build.enemies = gen;
    build.enemyCues = cues;

    Templates tpl = MakeTemplates(t, cues);
    GameObject* pools = GameObject::Create("EnemyPools");
    for (size_t i = 0; i < tpl.runners.size(); ++i)
        gen->theRunnerPools.push_back(MakePool(build, pools, "RunnerPool" + std::to_string(i + 1),
                                               tpl.runners[i], t.runnerPoolSize));
    gen->theJumperPool = MakePool(build, pools, "JumperPool", tpl.jumper, t.jumperPoolSize);
    gen->theShooterPool = MakePool(build, pools, "ShooterPool", tpl.shooter, t.shooterPoolSize);
    gen->theLowrunPool = MakePool(build, pools, "LowrunPool", tpl.lowrun, t.lowrunPoolSize);
    gen->theFlyingPool = MakePool(build, pools, "FlyingPool", tpl.flying, t.flyerPoolSize);
    gen->theFlyingMidPool = MakePool(build, pools, "FlyingMidPool", tpl.flyingMid, t.flyerPoolSize);
    gen->theFlyingBigPool = MakePool(build, pools, "FlyingBigPool", tpl.flyingBig, t.flyerPoolSize);

    GlobalGameController& record = *build.record;
    record.enemyLaserPool = MakePool<EnemyLaserPooler>(build, pools, "EnemyLaserPool",
                                                       tpl.shooterShot, t.enemyLaserPoolSize);
    record.flyingLaserPool = MakePool<FlyingLaserPooler>(build, pools, "FlyingLaserPool",
                                                         tpl.flyingShot, t.flyingLaserPoolSize);
    record.flyingMidLaserPool = MakePool<FlyingMidLaserPooler>(
        build, pools, "FlyingMidLaserPool", tpl.flyingMidShot, t.flyingMidLaserPoolSize);

    GameObject* sign = BuildWarningSign(build, cues);
    // With no object generator on the record yet, the spawner and sign exist but nothing here
    // links them to the level.
    if (ObjectGenerator* level = record.theObjectGenerator.get()) {
        level->enemySpawner = gen;
        level->warningSign = sign;
    }
}

}  // namespace velkor
