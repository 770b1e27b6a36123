/*
 * Wires the run's score keeping and visual effects together: templates go into pools, and pools
 * into the services that use them. A template is a closure over whatever art it shares between
 * copies, and each call builds one fresh object. BuildRunEffects is the entry point; it hangs the
 * score manager, pop-up manager, explosion generator, pixel pools and burst generator on the
 * shared record, while the flying icon pools go into the build. The record has to exist before the
 * call, and the canvas and camera are read from the build during it, so they come first too.
 */
#include "game/scenes/RunEffects.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/run/CameraController.h"
#include "game/run/PickupPoints.h"
#include "game/run/PixelFlyingVFXController.h"
#include "game/run/ScoreManager.h"
#include "game/run/ScoreNotificationController.h"
#include "game/run/ScoreNotificationsManager.h"
#include "game/scenes/JoinHudCanvas.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectPooler.h"
#include "game/world/PixelVFXGenerator.h"

namespace velkor {

namespace {

using engine::GameObject;
using engine::SpriteSheetPtr;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kEffectsSheet = "Art/Effects/explosions";
constexpr const char* kPixelsSheet = "Art/Effects/pixels";
constexpr int kEffectsOrder = 20;  // over the hero (10) and the course
// Drives both the clips and EffectTemplate's switch-off time, so an effect ends with its last
// frame: 6 frames at 12 a second give 0.5 s.
constexpr float kFrameRate = 12;

// Collects sprites named prefix_0 up to prefix_(count - 1). Without a sheet each slot holds null
// instead of being dropped, so the clip keeps its frame count and therefore its length.
engine::AnimationClip Frames(const SpriteSheetPtr& sheet, const std::string& prefix, int count,
                             float fps, bool loop) {
    engine::AnimationClip c;
    c.name = prefix;
    for (int i = 0; i < count; ++i)
        c.frames.push_back(sheet ? sheet->Find(prefix + "_" + std::to_string(i)) : nullptr);
    c.frameRate = fps;
    c.loop = loop;
    return c;
}

engine::AnimatorControllerPtr OneClip(const SpriteSheetPtr& sheet, const std::string& prefix,
                                      int count, bool loop) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = prefix;
    ctl->states.push_back({"Play", Frames(sheet, prefix, count, kFrameRate, loop), 1});
    ctl->defaultState = 0;
    return ctl;
}

struct Effect {
    const char* prefix;
    int frames;
    float scale;
    bool loop;
    float seconds;  // 0: as long as the frames take
};

// A pooled sprite effect: plays its frames once (or loops) and switches itself off.
engine::Prefab EffectTemplate(const SpriteSheetPtr& sheet, Effect e) {
    // Made outside the closure, so copies from this template share one controller instead of
    // building the clip again each time.
    auto animator = OneClip(sheet, e.prefix, e.frames, e.loop);
    return [sheet, e, animator] {
        GameObject* g = GameObject::Create(e.prefix);
        g->transform().SetLocalScale({e.scale, e.scale, 1});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->sprite = sheet ? sheet->Find(std::string(e.prefix) + "_0") : nullptr;
        r->sortingOrder = kEffectsOrder;
        g->AddComponent<engine::Animator>()->SetController(animator);
        // Four looping black hole frames take only a third of a second, so its explicit 2.5 s wins
        // here; bouncy_puff passes 0 and gets 3 / 12 = 0.25 s.
        g->AddComponent<ExplosionController>()->animationLength =
            e.seconds > 0 ? e.seconds : static_cast<float>(e.frames) / kFrameRate;
        // At full speed the hero outruns an effect before it ends.
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// P picks the pooler type for record fields that need their own, such as CoinPooler; the effects
// use plain ObjectPooler. The caller gets the component back, while the object itself hangs under
// parent.
template <class P = ObjectPooler>
P* MakePool(engine::Transform* parent, const char* name, engine::Prefab prefab, int amount) {
    GameObject* g = GameObject::Create(name, parent);
    auto* pool = g->AddComponent<P>();
    pool->pooledObject = std::move(prefab);
    pool->pooledAmount = amount;
    return pool;
}

engine::AudioSource* Sound(GameObject* parent, const char* name, const char* clip) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    return s;
}

// A pixel on the course. The single pixel glows in the bonus level.
engine::Prefab PixelTemplate(const SpriteSheetPtr& sheet, int money, int score, float magnet) {
    // Indexed with money - 1, so money has to be 1, 2 or 3; the value picks the sprite row as well
    // as the payout.
    static const char* kKinds[] = {"single", "double", "triple"};
    std::string prefix = std::string("pixel_") + kKinds[money - 1];
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = prefix;
    ctl->parameters.push_back({"Bonus", engine::ParameterType::Bool, 0});
    ctl->states.push_back({"Spin", Frames(sheet, prefix, 4, 8, true), 1});
    ctl->states.push_back({"Bonus", Frames(sheet, "pixel_bonus", 4, 8, true), 1});
    ctl->defaultState = 0;
    using M = engine::ConditionMode;
    // From -1, meaning any state, to an index in states: 1 is Bonus, 0 is Spin. The two conditions
    // are opposites, so one flag flips the look both ways; reordering the states above would swap
    // the targets.
    ctl->transitions.push_back({-1, 1, {{"Bonus", M::If, 0}}});
    ctl->transitions.push_back({-1, 0, {{"Bonus", M::IfNot, 0}}});
    return [sheet, ctl, prefix, money, score, magnet] {
        GameObject* g = GameObject::Create("Pixel");
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->sprite = sheet ? sheet->Find(prefix + "_0") : nullptr;
        r->sortingOrder = 5;
        g->AddComponent<engine::Animator>()->SetController(ctl);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        // Height grows by 0.2 per step: 0.45 for a single, 0.65 for a double and 0.85 for a
        // triple, at the same width.
        box->SetSize({0.45f, 0.45f + 0.2f * static_cast<float>(money - 1)});
        auto* p = g->AddComponent<PickupPoints>();
        p->moneyToGive = money;
        p->scoreToGive = score;
        p->magnetMaxDistance = magnet;
        // Passed pixels go back to their pool, or the pool grows all run.
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// The burst where a pixel is picked up: gold sparks, more for bigger pixels.
engine::Prefab PixelBurstTemplate(int count) {
    return [count] {
        GameObject* g = GameObject::Create("PixelBurst");
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.1f;
        ps->main.startLifetime = 0.35f;
        ps->main.startSpeed = 3;
        ps->main.startSize = 2.0f / 24;
        ps->main.startColor = engine::Color::FromHex(0xffd23f);
        ps->main.gravityModifier = 0.4f;
        ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
        // No steady stream: the whole count leaves in the single burst at time 0.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, count}};
        ps->shape.spread = 360;
        ps->colorOverLifetime = {true, engine::Color::FromHex(0xfff4d6),
                                 engine::Color::FromHex(0xffd23f, 0)};
        ps->sortingOrder = kEffectsOrder;
        // Longer than the 0.35 s a spark lives, so the last ones fade before the object switches
        // off.
        g->AddComponent<ExplosionController>()->animationLength = 0.5f;
        g->AddComponent<ObjectDestroyer>();
        return g;
    };
}

// UI children of a pool: the pool sits at the canvas's bottom-left corner, so a copy's local
// position is in canvas units from there.
engine::RectTransform& CornerAnchored(GameObject* g) {
    // Zero size at anchor (0, 0) shrinks the pool to a point, so the canvas size does not shift
    // its children's origin.
    auto& rt = engine::RectTransform::Of(*g);
    rt.SetAnchorsAndPivot({0, 0});
    rt.sizeDelta = {0, 0};
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

engine::Prefab PopupTemplate() {
    return [] {
        GameObject* g = GameObject::Create("ScorePopup");
        auto& rt = engine::RectTransform::Of(*g);
        rt.sizeDelta = {96, 36};
        auto* text = g->AddComponent<engine::Text>();
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        // Decoration only: with this on, a pop-up could catch touches meant for the controls
        // beneath it.
        text->raycastTarget = false;
        g->AddComponent<engine::Shadow>()->effectColor = engine::Color::FromHex(0x0b0a1f);
        g->AddComponent<ScoreNotificationController>();
        return g;
    };
}

// Money and score are fixed per template and set on the flying icon's controller, so each pixel
// size needs a pool of its own even though the three share one sprite.
engine::Prefab FlyingPixelTemplate(const SpriteSheetPtr& sheet, int money, int score) {
    return [sheet, money, score] {
        GameObject* g = GameObject::Create("FlyingPixel");
        auto& rt = engine::RectTransform::Of(*g);
        // The pool scales its icons by 32; the icon is 8 canvas units across.
        rt.sizeDelta = {8.0f / 32, 8.0f / 32};
        auto* image = g->AddComponent<engine::Image>();
        image->sprite = sheet ? sheet->Find("pixel_icon") : nullptr;
        image->raycastTarget = false;
        auto* fly = g->AddComponent<PixelFlyingVFXController>();
        fly->moneyToGive = money;
        fly->scoreToGive = score;
        return g;
    };
}

}  // namespace

// Returns the generator without storing it; BuildRunEffects puts it on the record. A caller can
// substitute its own component through make, and the pools and sounds are then attached to that
// one just the same.
ExplosionGenerator* BuildExplosions(const RunBuild& build, const RunEffectsTuning& t,
                                    ExplosionGeneratorMaker make) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kEffectsSheet);
    GameObject* root = GameObject::Create("ExplosionGenerator");
    ExplosionGenerator* gen = make ? make(*root) : root->AddComponent<ExplosionGenerator>();
    engine::Transform* at = &root->transform();
    int n = t.explosionPoolSize;
    auto pool = [&](const char* name, Effect e, int amount) {
        return MakePool(at, name, EffectTemplate(sheet, e), amount);
    };
    // The braces read prefix, frame count, scale, loop and seconds, with 0 seconds meaning the
    // frames set the length.
    gen->defaultExplosionPool =
        pool("DefaultExplosionPool", {"explosion_default", 6, 1, false, 0}, n);
    gen->smallExplosionPool = pool("SmallExplosionPool", {"explosion_small", 4, 1, false, 0}, n);
    gen->blastExplosionPool = pool("BlastExplosionPool", {"explosion_blast", 6, 1, false, 0}, n);
    gen->iceExplosionPool = pool("IceExplosionPool", {"explosion_ice", 5, 1, false, 0}, n);
    gen->novaExplosionPool = pool("NovaExplosionPool", {"explosion_nova", 6, 1, false, 0}, n);
    // The big flyer's blast: the nova, larger.
    gen->novaSuperExplosionPool =
        pool("NovaSuperExplosionPool", {"explosion_nova", 6, 2, false, 0}, 2);
    gen->bouncyPool = pool("BouncyVfxPool", {"bouncy_puff", 3, 1, false, 0}, 2);
    // Two frames at 12 a second free a flash after about 0.17 s, so the default 6 copies cover
    // roughly 36 shots a second before the pool runs short.
    gen->shootNormalVfxPool =
        pool("ShootNormalVfxPool", {"shoot_normal", 2, 1, false, 0}, t.shotVfxPoolSize);
    gen->shootTripleVfxPool =
        pool("ShootTripleVfxPool", {"shoot_triple", 2, 1, false, 0}, t.shotVfxPoolSize);
    // The black hole swirls through the whole death sequence (2 s at half speed).
    gen->blackHolePool = pool("BlackHolePool", {"black_hole", 4, 2, true, 2.5f}, 1);

    gen->defaultExplosionSound = Sound(root, "DefaultExplosionSound", "explosion_default");
    gen->blastExplosionSound = Sound(root, "BlastExplosionSound", "explosion_blast");
    gen->iceExplosionSound = Sound(root, "IceExplosionSound", "explosion_ice");
    gen->novaExplosionSound = Sound(root, "NovaExplosionSound", "explosion_nova");

    // The bonus level's fireworks ride with the camera, spread over the view.
    GameObject* camera = build.camera;
    engine::Transform* holder = camera ? &camera->transform() : at;
    static constexpr Vector2 kSpots[] = {{-6, 2.5f}, {-2.5f, 4}, {1, 1.5f}, {4.5f, 3.5f}, {7, 1}};
    auto firework = EffectTemplate(sheet, {"explosion_blast", 6, 1.5f, false, 0});
    for (int i = 0; i < t.bonusExplosionCount; ++i) {
        // Counts above 5 reuse the spots from the start: number 5 lands on the first, number 6 on
        // the second.
        Vector2 spot = kSpots[i % 5];
        GameObject* g = firework();
        g->SetName("BonusExplosion" + std::to_string(i));
        g->transform().SetParent(holder, false);
        // Under the camera, a local z of 5 keeps the fireworks off the camera's own depth; on the
        // generator no such distance is needed.
        g->transform().SetLocalPosition({spot.x, spot.y, camera ? 5.0f : 0.0f});
        g->SetActive(false);
        gen->bonusExplosions.push_back(g);
    }
    return gen;
}

namespace {

void BuildPixels(GlobalGameController& record, const RunEffectsTuning& t) {
    SpriteSheetPtr sheet = engine::Resources::LoadSheet(kPixelsSheet);
    GameObject* pools = GameObject::Create("PixelPools");
    engine::Transform* at = &pools->transform();
    record.coinPool = MakePool<CoinPooler>(
        at, "CoinPool", PixelTemplate(sheet, 1, t.pixelScore[0], t.magnetMaxDistance),
        t.pixelPoolSize);
    // Integer division: 40 singles give 20 doubles here and 10 triples below, and odd sizes round
    // down.
    record.doubleCoinPool = MakePool<DoubleCoinPooler>(
        at, "DoubleCoinPool", PixelTemplate(sheet, 2, t.pixelScore[1], t.magnetMaxDistance),
        t.pixelPoolSize / 2);
    record.tripleCoinPool = MakePool<TripleCoinPooler>(
        at, "TripleCoinPool", PixelTemplate(sheet, 3, t.pixelScore[2], t.magnetMaxDistance),
        t.pixelPoolSize / 4);

    GameObject* vfxObj = GameObject::Create("PixelVFXGenerator");
    auto* vfx = vfxObj->AddComponent<PixelVFXGenerator>();
    engine::Transform* v = &vfxObj->transform();
    // The last two numbers are sparks per burst and pool size, so a triple throws 14 sparks from
    // one of 2 copies.
    vfx->singlePixelVfxPool = MakePool(v, "SinglePixelVfxPool", PixelBurstTemplate(6), 4);
    vfx->doublePixelVfxPool = MakePool(v, "DoublePixelVfxPool", PixelBurstTemplate(10), 3);
    vfx->triplePixelVfxPool = MakePool(v, "TriplePixelVfxPool", PixelBurstTemplate(14), 2);
    record.thePixelVFX = vfx;
}

void BuildScoreCanvas(RunBuild& build, const RunEffectsTuning& t) {
    SpriteSheetPtr pixels = engine::Resources::LoadSheet(kPixelsSheet);
    // The pop-ups and icons are drawn in the run screens' canvas; they join it at the start.
    GameObject* rootObj = GameObject::Create("ScoreEffects");
    engine::RectTransform::Of(*rootObj).Stretch();
    rootObj->AddComponent<JoinHudCanvas>()->canvas = build.canvas;
    engine::Transform& root = rootObj->transform();

    GameObject* popups = GameObject::Create("ScoreNotifPool", &root);
    CornerAnchored(popups);
    auto* popupPool = popups->AddComponent<ScoreNotifPooler>();
    popupPool->pooledObject = PopupTemplate();
    popupPool->pooledAmount = t.popupPoolSize;

    // The manager stays outside the canvas and reaches it through hudCanvas; myCamera is left
    // unset in a build without a camera.
    GameObject* managerObj = GameObject::Create("ScoreNotificationsManager");
    auto* manager = managerObj->AddComponent<ScoreNotificationsManager>();
    manager->scoreNotificationsPool = popupPool;
    manager->hudCanvas = build.canvas;
    if (build.camera) manager->myCamera = build.camera->GetComponent<engine::Camera>();
    build.record->theScoreNotificationsManager = manager;

    // k is the pixel size minus one: pool 0 gives 1 money and pixelScore[0], pool 2 gives 3 and
    // pixelScore[2]. Pools are appended in that order, so an index into flyingPixelsVfxPools picks
    // the size.
    for (int k = 0; k < 3; ++k) {
        GameObject* g = GameObject::Create("FlyingPixelsPool" + std::to_string(k), &root);
        CornerAnchored(g);
        auto* pool = g->AddComponent<FlyingPixelsVFXPooler>();
        pool->pooledObject =
            FlyingPixelTemplate(pixels, k + 1, t.pixelScore[static_cast<size_t>(k)]);
        pool->pooledAmount = t.flyingPoolSize;
        build.flyingPixelsVfxPools.push_back(pool);
    }
}

}  // namespace

// Dereferences build.record at once, so it must be set. BuildScoreCanvas also writes to the
// record, and BuildExplosions reads the camera to place the fireworks; the pieces can then be
// reached through these fields.
void BuildRunEffects(RunBuild& build, const ScoreManagerTuning& score, const RunEffectsTuning& t) {
    GlobalGameController& record = *build.record;
    build.score = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    build.score->tuning = score;
    record.theScoreManager = build.score;
    BuildScoreCanvas(build, t);
    record.theExplosionGenerator = BuildExplosions(build, t);
    BuildPixels(record, t);
}

}  // namespace velkor
