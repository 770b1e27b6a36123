/*
 * Builds the run's changing backdrop and can check the result. BuildRunEnvironment creates the
 * manager, fills it with skies and tints from one sprite sheet, then lays the background rows and
 * the two weather emitters and hands them to that manager, which build.environment also points to.
 * A missing sprite is logged and left null while the build carries on; CheckRunEnvironment
 * afterwards lists missing skies, rows and emitters as text. The tints have to be filled before
 * the rows are laid, because the rows start in the first of them.
 */
#include "game/scenes/RunEnvironment.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/SceneValidator.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ForegroundController.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;

constexpr const char* kLooksSheet = "Art/World/environments";

// Layer tints per environment (default, sunset, rain, wind) and of the lava look: the same as
// the environment-following sprites use, so the whole picture shifts together.
const SpriteEnvironmentController kTints;

// The vaporwave world leans every layer towards pink and lavender.
constexpr Color kWorldShift = Rgba(255, 196, 240);

// Only world 1 is shifted; any other world gets its tint back unchanged. The channels are
// multiplied, so a white tint becomes kWorldShift itself and black stays black, while alpha is
// kept so that the shift never changes transparency.
Color Shifted(Color c, int world) {
    if (world != 1) return c;
    return {c.r * kWorldShift.r, c.g * kWorldShift.g, c.b * kWorldShift.b, c.a};
}

// A sheet that failed to load and a name that is not on it end the same way: one error in the log
// and a null sprite, so callers must cope with null.
SpritePtr Find(const engine::SpriteSheetPtr& sheet, const std::string& name) {
    SpritePtr s = sheet ? sheet->Find(name) : nullptr;
    if (!s) engine::Log::Error("RunEnvironment: no sprite '" + name + "'");
    return s;
}

// The renderer is returned so that the caller can tint the row and keep it for later changes of
// look. Position is local to the parent, so the row rides along with it and the scroll speed comes
// on top of that.
engine::SpriteRenderer* Layer(GameObject* parent, const char* name, SpritePtr sprite, int order,
                              float x, float y, float speed) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetLocalPosition({x, y, 8});
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = "Background";
    r->sortingOrder = order;
    g->AddComponent<ScrollingBackground>()->scrollSpeed = speed;
    g->AddComponent<RepeatingBackground>();
    return r;
}

// Weather rides with the camera: local-space particles, born over the view's top or right.
GameObject* Emitter(GameObject* camera, const char* name, SpritePtr sprite, bool rain) {
    GameObject* g = GameObject::Create(name, &camera->transform());
    auto* p = g->AddComponent<engine::ParticleSystem>();
    p->sprite = std::move(sprite);
    p->sortingLayerName = "Default";
    p->sortingOrder = 60;  // over the course and the props
    if (rain) {
        g->transform().SetLocalPosition({2, 9, 4});
        p->main.startLifetime = 1.2f;
        p->main.startSpeed = 16;
        p->emission.rateOverTime = 360;
        p->shape = {-105, 6, 16};
    } else {
        // The view's right edge is 13.3 units from its centre, so streaks are born just outside it
        // at 15. At 22 units a second for 1.6 s they travel 35.2 units, more than the view's full
        // width of 26.6.
        g->transform().SetLocalPosition({15, 0, 4});
        p->main.startLifetime = 1.6f;
        p->main.startSpeed = 22;
        p->emission.rateOverTime = 90;
        p->shape = {180, 8, 8};
    }
    p->main.startSize = 1;  // a sprite particle's size scales its sprite
    // Rain needs at most about 360 * 1.2 = 432 live drops and wind 90 * 1.6 = 144 streaks, so the
    // cap leaves room for both. Raising a rate or a lifetime past 600 live particles would need a
    // higher cap.
    p->main.maxParticles = 600;
    // Both emitters start switched off, so a new scene opens in dry, still weather.
    g->SetActive(false);
    return g;
}

}  // namespace

std::vector<engine::SpriteRenderer*> LaySkyline(GameObject* background,
                                                const RunEnvironmentTuning& t, Color tint) {
    auto looks = engine::Resources::LoadSheet(kLooksSheet);
    std::vector<engine::SpriteRenderer*> layers;
    const char* rows[3] = {"bg_hills", "bg_far", "bg_near"};
    for (int row = 0; row < 3; ++row) {
        SpritePtr s = Find(looks, rows[row]);
        // Without its sprite a row still gets a width, so its two copies are placed apart and the
        // count of layers stays right.
        const float w = s ? s->size().x : 30.0f;
        for (int copy = 0; copy < 2; ++copy) {
            // The copies sit exactly one width apart so that they join without a gap. With a width
            // of 30 they stand at -7.5 and 22.5. Sorting orders run 2, 3, 4 from back to front, so
            // nearer rows cover farther ones.
            auto* r = Layer(background, rows[row], s, 2 + row, w * static_cast<float>(copy) - w / 4,
                            t.rowY[row], t.scrollSpeeds[row]);
            r->color = tint;
            layers.push_back(r);
        }
    }
    return layers;
}

engine::Prefab ForegroundProp(engine::Prefab prop) {
    // The wrapped prefab is moved into the closure and run anew on each call, so every prop is a
    // separate object that gets its own two components after its own build has finished.
    return [prop = std::move(prop)] {
        GameObject* g = prop();
        g->AddComponent<ForegroundController>();
        g->AddComponent<SpriteEnvironmentController>();
        return g;
    };
}

void BuildRunEnvironment(RunBuild& build, const RunEnvironmentTuning& t) {
    auto looks = engine::Resources::LoadSheet(kLooksSheet);
    GameObject* root = GameObject::Create("EnvironmentManager");
    auto* env = root->AddComponent<EnvironmentManager>();
    env->tuning = t.manager;
    build.environment = env;
    if (build.record) build.record->theEnvironmentManager = env;

    env->skySprites = {Find(looks, "sky_default"), Find(looks, "sky_sunset"),
                       Find(looks, "sky_rain"), Find(looks, "sky_wind")};
    env->lavaSkySprite = Find(looks, "sky_lava");
    env->halloweenSky = Find(looks, "sky_halloween");
    // The last tint belongs to the lava look and is held back for the line after the loop. With
    // four environments and lava, indices 0 to 3 are copied here and index 4 becomes
    // lavaEnvironmentColor.
    for (size_t i = 0; i + 1 < kTints.environmentColors.size(); ++i)
        env->environmentColors.push_back(Shifted(kTints.environmentColors[i], build.world));
    env->lavaEnvironmentColor = Shifted(kTints.environmentColors.back(), build.world);

    // The scene starts in environment 0 (the event's look replaces it on the first frame).
    env->skySprite = build.sky;
    if (build.sky && !env->skySprites.empty()) build.sky->sprite = env->skySprites[0];

    if (GameObject* bg = build.background) {
        const Color tint =
            env->environmentColors.empty() ? Color::white() : env->environmentColors[0];
        // The layers arrive in pairs: 0 and 1 are the hills, 2 and 3 the far row, 4 and 5 the near
        // row. The event names below follow the same order from back to front.
        for (engine::SpriteRenderer* r : LaySkyline(bg, t, tint)) env->bgLayers.push_back(r);
        const char* event[3] = {"halloween_hills", "halloween_far", "halloween_near"};
        for (const char* name : event)
            env->halloweenBackgroundSprites.push_back(Find(looks, name));
    } else {
        engine::Log::Error("BuildRunEnvironment: no background to lay the rows on");
    }
    if (build.camera) {
        env->rainEmitter = Emitter(build.camera, "RainEmitter", Find(looks, "rain_drop"), true);
        env->windEmitter = Emitter(build.camera, "WindEmitter", Find(looks, "wind_streak"), false);
    }
    // The friend generator has to exist by now; if it does not, the connection is skipped without
    // a message.
    if (build.misc)
        build.misc->onMaybeChangeEnvironment.Connect(
            env, &EnvironmentManager::MaybeChangeEnvironmentToRandom);
}

std::vector<std::string> CheckRunEnvironment(const RunBuild& build) {
    SceneValidator v;
    const EnvironmentManager* env = build.environment;
    v.Need(env != nullptr, "EnvironmentManager", "EnvironmentManager", "is missing");
    // The checks below read through env, so a missing manager ends the check with that one
    // problem.
    if (!env) return v.problems();
    const size_t skies = env->skySprites.size();
    v.Need(skies >= 2, "EnvironmentManager", "skySprites", "a change needs two skies or more");
    // The lava look's index is the number of skies: the sprite tints must reach it.
    const size_t tints = SpriteEnvironmentController{}.environmentColors.size();
    // Strictly fewer, because one tint is reserved for lava: five tints cover four skies, and a
    // fifth sky would push the lava index to 5, past the end.
    v.Need(skies < tints, "EnvironmentManager", "skySprites",
           "more skies than the environment tints cover (" + std::to_string(tints - 1) + ")");
    v.Need(env->environmentColors.size() >= skies, "EnvironmentManager", "environmentColors",
           "needs a layer tint per sky");
    for (const auto& s : env->skySprites)
        v.Need(static_cast<bool>(s), "EnvironmentManager", "skySprites", "holds an empty sky");
    v.Need(static_cast<bool>(env->skySprite), "EnvironmentManager", "skySprite", "is not set");
    v.Need(static_cast<bool>(env->lavaSkySprite), "EnvironmentManager", "lavaSkySprite",
           "is not set");
    v.Need(static_cast<bool>(env->halloweenSky), "EnvironmentManager", "halloweenSky",
           "is not set");
    // LaySkyline supplies three rows of two copies, which makes the six.
    v.Need(env->bgLayers.size() >= EnvironmentManager::kEventLayers, "EnvironmentManager",
           "bgLayers", "the event dresses six layers");
    v.Need(env->halloweenBackgroundSprites.size() == EnvironmentManager::kEventBackgrounds,
           "EnvironmentManager", "halloweenBackgroundSprites", "needs three event backgrounds");
    v.Need(static_cast<bool>(env->rainEmitter), "EnvironmentManager", "rainEmitter", "is not set");
    v.Need(static_cast<bool>(env->windEmitter), "EnvironmentManager", "windEmitter", "is not set");
    v.Need(env->tuning.minTimeBetweenChange >= 0, "EnvironmentManager",
           "tuning.minTimeBetweenChange", "must not be negative");
    return v.problems();
}

}  // namespace velkor
