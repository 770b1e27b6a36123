#include "game/scenes/RunWorld.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/AheadOfCamera.h"
#include "game/scenes/RunProps.h"
#include "game/scenes/TiledSprite.h"
#include "game/state/GlobalGameController.h"
#include "game/world/BonusCoinGenerator.h"
#include "game/world/BouncyGenerator.h"
#include "game/world/BouncyMaster.h"
#include "game/world/BouncySlave.h"
#include "game/world/CoinGenerator.h"
#include "game/world/CoinOnWiresGenerator.h"
#include "game/world/GroundGenerator.h"
#include "game/world/LavaFloorController.h"
#include "game/world/LavaFloorGenerator.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"
#include "game/world/PieceDestroyer.h"

namespace velkor {

namespace {

using engine::GameObject;
using engine::SpritePtr;
using engine::Vector3;

constexpr const char* kTileSheet = "Art/World/platforms";
constexpr const char* kCourseSheet = "Art/World/course";

struct Art {
    SpritePtr left, mid, right, ground, wire, lavaTop, lavaFill;
    engine::Color tint = engine::Color::white();
    engine::AnimatorControllerPtr bouncy;
};

SpritePtr Find(const engine::SpriteSheetPtr& sheet, const char* name) {
    return sheet ? sheet->Find(name) : nullptr;
}

// Both worlds' tile pulses; a tile starts in its world's one.
engine::AnimatorControllerPtr BouncyAnimator(const engine::SpriteSheetPtr& sheet, int world) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "bouncy";
    auto clip = [&](const char* name, const char* prefix) {
        engine::AnimationClip c;
        c.name = name;
        for (int i = 0; i < 3; ++i)
            c.frames.push_back(Find(sheet, (std::string(prefix) + std::to_string(i)).c_str()));
        c.frameRate = 6;
        c.loop = true;
        return c;
    };
    ctl->states.push_back({BouncySlave::kState, clip(BouncySlave::kState, "bouncy_"), 1});
    ctl->states.push_back(
        {BouncySlave::kThickState, clip(BouncySlave::kThickState, "bouncy_thick_"), 1});
    ctl->defaultState = world == 1 ? 1 : 0;
    return ctl;
}

Art LoadArt(int world) {
    auto tiles = engine::Resources::LoadSheet(kTileSheet);
    auto course = engine::Resources::LoadSheet(kCourseSheet);
    Art a;
    a.left = Find(tiles, "platform_left");
    a.mid = Find(tiles, "platform_mid");
    a.right = Find(tiles, "platform_right");
    a.ground = Find(tiles, "ground");
    a.wire = Find(course, "wire");
    a.lavaTop = Find(course, "lava_top");
    a.lavaFill = Find(course, "lava_fill");
    // The vaporwave world wears the same tiles in pink.
    if (world == 1) a.tint = engine::Color::FromHex(0xffb3e0);
    a.bouncy = BouncyAnimator(course, world);
    return a;
}

TiledSprite* AddStrip(GameObject* g, const Art& art, float width) {
    auto* view = g->AddComponent<TiledSprite>();
    view->width = width;
    view->left = art.left;
    view->middle = art.mid;
    view->right = art.right;
    view->color = art.tint;
    return view;
}

// A walkable one-way slab: the hero jumps up through it and lands on it from above.
engine::BoxCollider2D* AddSlab(GameObject* g, float width, float thickness, Vector3 centreTop) {
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({width, thickness});
    box->SetOffset({centreTop.x, centreTop.y - thickness / 2});
    box->SetUsedByEffector(true);
    g->AddComponent<engine::PlatformEffector2D>();
    return box;
}

GameObject* Marker(const char* name, GameObject* parent, float x, float y) {
    GameObject* m = GameObject::Create(name, &parent->transform());
    m->transform().SetLocalPosition({x, y, 0});
    return m;
}

// One walkable strip of a template, in the template's local units (x from its centre, y the
// walking surface above the generator's row).
struct Level {
    float left, right, top;
};

struct PlatformShape {
    const char* name;
    float width;
    std::vector<Level> upper;  // raised pieces besides the full-width middle row
};

// A platform template: the full-width middle row on the root (its box gives the piece's width),
// upper pieces as children, and the coin and tile markers of every level, the floor included.
engine::Prefab PlatformTemplate(const PlatformShape& shape, const Art& art, const RunTuning& run,
                                const RunWorldTuning& t, const PropDicePtr& dice) {
    return [shape, art, run, t, dice] {
        const float w = shape.width, half = w / 2;
        const float middle = run.middleTop - run.floorTop, upper = run.upperTop - run.floorTop;
        GameObject* root = GameObject::Create(shape.name);
        root->SetLayer(layers::kGround);
        AddSlab(root, w, run.platformThickness, {0, middle, 0});
        root->AddComponent<PieceDestroyer>();
        GameObject* top = GameObject::Create("Row", &root->transform());
        top->transform().SetLocalPosition({-half, middle, 0});
        AddStrip(top, art, w);

        std::vector<Level> levels{{-half, half, 0}, {-half, half, middle}};
        for (const Level& u : shape.upper) {
            GameObject* g = GameObject::Create("UpperRow", &root->transform());
            g->SetLayer(layers::kGround);
            g->transform().SetLocalPosition({u.left, upper, 0});
            float uw = u.right - u.left;
            AddSlab(g, uw, run.platformThickness, {uw / 2, 0, 0});
            AddStrip(g, art, uw);
            levels.push_back({u.left, u.right, upper});
        }
        // Smoke or fire may rise from either half of the middle row or an upper piece's middle;
        // the long piece carries a picture billboard.
        std::vector<PlatformSpot> spots{{-half / 2, middle}, {half / 2, middle}};
        for (const Level& u : shape.upper) spots.push_back({(u.left + u.right) / 2, upper});
        AddPlatformProps(root, spots, shape.upper.empty(), dice);

        auto* bouncy = root->AddComponent<BouncyGenerator>();
        // No level is claimed until this copy first gets tiles, so coins may go anywhere.
        bouncy->platformChooser = -1;
        auto* coins = root->AddComponent<CoinGenerator>();
        for (const Level& l : levels) {
            float y = l.top + t.markerLift;
            GameObject* b = Marker("LevelBegin", root, l.left + 0.5f, y);
            GameObject* e = Marker("LevelEnd", root, l.right - 0.5f, y);
            bouncy->platformsBeginnings.push_back(b);
            bouncy->platformEnds.push_back(e);
            coins->platformsBeginnings.push_back(b);
            coins->platformEnds.push_back(e);
        }
        return root;
    };
}

struct WiresShape {
    const char* name;
    float width;
    std::vector<Level> extra;  // wires besides the full-width one at the middle row
};

engine::Prefab WiresTemplate(const WiresShape& shape, const Art& art, const RunTuning& run,
                             const RunWorldTuning& t) {
    return [shape, art, run, t] {
        const float w = shape.width, half = w / 2;
        const float middle = run.middleTop - run.floorTop;
        constexpr float kWire = 0.1f;
        GameObject* root = GameObject::Create(shape.name);
        root->SetLayer(layers::kWires);
        AddSlab(root, w, kWire, {0, middle, 0});
        root->AddComponent<PieceDestroyer>();
        auto* coins = root->AddComponent<CoinOnWiresGenerator>();
        std::vector<Level> wires{{-half, half, middle}};
        for (const Level& l : shape.extra) wires.push_back(l);
        for (size_t i = 0; i < wires.size(); ++i) {
            const Level& l = wires[i];
            GameObject* g = i == 0 ? GameObject::Create("Wire", &root->transform())
                                   : GameObject::Create("UpperWire", &root->transform());
            g->SetLayer(layers::kWires);
            g->transform().SetLocalPosition({l.left, l.top, 0});
            float lw = l.right - l.left;
            if (i > 0) AddSlab(g, lw, kWire, {lw / 2, 0, 0});
            auto* view = g->AddComponent<TiledSprite>();
            view->width = lw;
            view->middle = art.wire;
            float y = l.top + t.markerLift;
            coins->platformsBeginnings.push_back(Marker("WireBegin", root, l.left + 1, y));
            coins->platformEnds.push_back(Marker("WireEnd", root, l.right - 1, y));
        }
        return root;
    };
}

engine::Prefab GroundTemplate(const Art& art, float width) {
    return [art, width] {
        GameObject* g = GameObject::Create("GroundStrip");
        g->SetLayer(layers::kGround);
        // A thin slab: a jumper on the floor probes from under it and finds no ground below,
        // so it jumps up rather than dropping.
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({width, 0.5f});
        box->SetOffset({0, -0.25f});
        g->AddComponent<PieceDestroyer>();
        GameObject* viewObj = GameObject::Create("View", &g->transform());
        viewObj->transform().SetLocalPosition({-width / 2, 0, 0});
        auto* view = viewObj->AddComponent<TiledSprite>();
        view->width = width;
        view->left = view->middle = view->right = art.mid;
        view->filler = art.ground;
        view->depth = 4;
        view->sortingOrder = -1;
        view->color = art.tint;
        return g;
    };
}

engine::Prefab LavaTemplate(const Art& art, float width) {
    return [art, width] {
        GameObject* g = GameObject::Create("LavaStrip");
        // The box only measures the strip: the hero's own lava check does the killing.
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({width, 0.5f});
        box->SetEnabled(false);
        g->AddComponent<PieceDestroyer>();
        g->AddComponent<LavaFloorController>();
        GameObject* viewObj = GameObject::Create("View", &g->transform());
        // Its top sits just over the floor's, so the lava covers the ground.
        viewObj->transform().SetLocalPosition({-width / 2, 0.55f, 0});
        auto* view = viewObj->AddComponent<TiledSprite>();
        view->width = width;
        view->middle = art.lavaTop;
        view->filler = art.lavaFill;
        view->depth = 1;
        view->sortingOrder = 2;
        return g;
    };
}

engine::Prefab BouncyTileTemplate(const Art& art, const RunWorldTuning& t) {
    auto sheet = engine::Resources::LoadSheet(kCourseSheet);
    SpritePtr first = Find(sheet, "bouncy_0");
    return [art, first, t] {
        // Laid 0.65 below a level's markers; the pad itself lies on the walking surface.
        const float up = BouncyGenerator::kTileDrop - t.markerLift;
        GameObject* g = GameObject::Create("BouncyTile");
        g->SetLayer(layers::kBouncy);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.25f, 0.2f});
        box->SetOffset({0, up});
        g->AddComponent<ObjectDestroyer>();
        GameObject* view = GameObject::Create("View", &g->transform());
        view->transform().SetLocalPosition({0, up + 5.0f / 24.0f, 0});
        auto* r = view->AddComponent<engine::SpriteRenderer>();
        r->sprite = first;
        r->sortingOrder = 1;
        view->AddComponent<engine::Animator>()->SetController(art.bouncy);
        view->AddComponent<BouncySlave>();
        return g;
    };
}

template <class Pool = ObjectPooler>
Pool* MakePool(GameObject* parent, const std::string& name, engine::Prefab prefab, int amount) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* pool = g->AddComponent<Pool>();
    pool->pooledObject = std::move(prefab);
    pool->pooledAmount = amount;
    return pool;
}

}  // namespace

void BuildRunWorld(const RunBuild& build, const RunTuning& run, const RunWorldTuning& t) {
    Art art = LoadArt(build.world);
    GlobalGameController& record = *build.record;
    engine::Transform* hero = build.hero ? &build.hero->transform() : nullptr;

    GameObject* camera = build.camera;
    if (!camera) engine::Log::Error("BuildRunWorld: no run camera; the course is laid from x 0");
    auto point = [&](const char* name, float ahead) {
        GameObject* g = GameObject::Create(name, camera ? &camera->transform() : nullptr);
        g->transform().SetLocalPosition({ahead, 0, 0});
        return g;
    };
    GameObject* generationPoint = point("GenerationPoint", t.generationAhead);
    GameObject* groundPoint = point("GroundGenerationPoint", t.generationAhead);

    GameObject* pools = GameObject::Create("CoursePools");

    // The level generator, on the floor row: enemy and cage heights are above it.
    GameObject* genObj = GameObject::Create("ObjectGenerator");
    genObj->transform().SetPosition({t.generatorStartX, run.floorTop, 0});
    auto* gen = genObj->AddComponent<ObjectGenerator>();
    record.theObjectGenerator = gen;
    gen->generationPoint = generationPoint;
    gen->hero = hero;
    gen->tuning = t.generator;
    // Upper pieces leave gaps of at most 4 units between them, like the gaps between pieces.
    const std::vector<PlatformShape> platforms{
        {"PlatformShort", 8, {{-3, 3, 0}}},
        {"PlatformLong", 12, {}},
        {"PlatformTower", 10, {{-3, 3, 0}}},
        {"PlatformTwin", 14, {{-7, -2, 0}, {2, 7, 0}}},
    };
    for (const PlatformShape& s : platforms)
        gen->theObjectPools.push_back(MakePool(pools, std::string(s.name) + "Pool",
                                               PlatformTemplate(s, art, run, t, build.propDice),
                                               t.platformPoolSize));
    const float upper = run.upperTop - run.floorTop;
    const std::vector<WiresShape> wires{
        {"WiresLong", 16, {}},
        {"WiresDouble", 20, {{-6, 6, upper}}},
    };
    for (const WiresShape& s : wires)
        gen->wiresPools.push_back(MakePool(pools, std::string(s.name) + "Pool",
                                           WiresTemplate(s, art, run, t), t.wiresPoolSize));
    gen->kittAvailable = t.kittAvailable;
    gen->friendAvailable = t.friendAvailable;
    gen->foregroundAvailable = t.foregroundAvailable;

    // The floor under the start is part of the scene; strips follow from its right end.
    const float startLeft = -30, startRight = t.generatorStartX + 4;
    GameObject* startFloor = GroundTemplate(art, startRight - startLeft)();
    startFloor->SetName("StartGround");
    startFloor->transform().SetPosition({(startLeft + startRight) / 2, run.floorTop, 0});
    if (auto* d = startFloor->GetComponent<PieceDestroyer>()) d->SetEnabled(false);

    GameObject* groundObj = GameObject::Create("GroundGenerator");
    groundObj->transform().SetPosition({startRight, run.floorTop, 0});
    auto* ground = groundObj->AddComponent<GroundGenerator>();
    ground->groundGenerationPoint = groundPoint;
    ground->theObjectPooler =
        MakePool(pools, "GroundPool", GroundTemplate(art, t.groundStripWidth), t.groundPoolSize);

    GameObject* lavaObj = GameObject::Create("LavaFloorGenerator");
    lavaObj->transform().SetPosition({0, LavaFloorGenerator::kLavaY, 0});
    auto* lava = lavaObj->AddComponent<LavaFloorGenerator>();
    record.theLavaFloorGenerator = lava;
    lava->hero = hero;
    lava->groundGenerationPoint = groundPoint;
    lava->theLavaFloorPool =
        MakePool(pools, "LavaFloorPool", LavaTemplate(art, t.lavaStripWidth), t.lavaPoolSize);

    record.bouncyPool =
        MakePool<BouncyPooler>(pools, "BouncyPool", BouncyTileTemplate(art, t), t.bouncyPoolSize);
    GameObject* master = GameObject::Create("BouncyMaster");
    master->AddComponent<engine::Animator>()->SetController(art.bouncy);
    master->AddComponent<BouncyMaster>();

    // The bonus level's coin bursts ride with its background, which is on only then, from two
    // points just past the view's right edge, one per bonus lane. The points keep the lanes'
    // heights while the camera rises and sinks with the hero.
    GameObject* bonusBack = build.manager ? build.manager->bonusBackground.get() : nullptr;
    if (bonusBack) {
        GameObject* bonus = GameObject::Create("BonusCoinGenerator", &bonusBack->transform());
        auto* coins = bonus->AddComponent<BonusCoinGenerator>();
        for (float lane : {PlayerController::kBonusUpperLane, PlayerController::kBonusLowerLane}) {
            GameObject* p = GameObject::Create("BonusCoinPoint");
            p->transform().SetPosition({t.bonusCoinsAhead, lane + t.bonusCoinsLift, 0});
            if (camera) {
                auto* ride = p->AddComponent<AheadOfCamera>();
                ride->camera = &camera->transform();
                ride->ahead = t.bonusCoinsAhead;
            }
            coins->genPoints.push_back(p);
        }
    }
}

}  // namespace velkor
