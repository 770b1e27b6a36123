/*
 * Builds a small scene in code and gives it components that keep it moving. The runner moves and
 * animates the hero in Update, while the camera follower and the parallax rows place themselves in
 * LateUpdate from the positions they track. The fade draws in the GUI pass and steps itself there.
 * Components reach one another through Ref handles that are tested before use, so a lost target
 * stops the motion rather than the program.
 */
#include "tests/support/RenderDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace velkor::test {

using namespace engine;

namespace {

constexpr const char* kHeroSheet = "Art/PlayerSkins/player_spritesheet_0";
constexpr const char* kSkinSheet = "Art/PlayerSkins/player_spritesheet_1";
constexpr const char* kWorldSheet = "Art/World/platforms";
constexpr const char* kBackSheet = "Art/World/background";

// Runs along x, cycling the run frames at 10 per second.
class DemoRunner : public Component {
  public:
    float speed = -4.0f;
    float turnAtX = -14.0f;
    std::vector<SpritePtr> frames;
    Ref<SpriteRenderer> view;
    float clock = 0;

    void Update() override {
        auto* r = view.get();
        if (!r) return;
        Vector3 p = transform().position();
        p.x += speed * Time::deltaTime();
        // Turning depends on direction as well as place, so a hero still past the limit does not
        // flip back on the next frame. The two limits are turnAtX and its mirror, here -14 and 14,
        // so turnAtX has to stay negative.
        if ((speed < 0 && p.x < turnAtX) || (speed > 0 && p.x > -turnAtX)) speed = -speed;
        transform().SetPosition(p);
        r->flipX = speed < 0;
        clock += Time::deltaTime();
        // The modulo wraps the cycle: at clock 0.57 the index is 5, which with four frames picks
        // frame 1.
        if (!frames.empty()) r->sprite = frames[static_cast<size_t>(clock * 10.0f) % frames.size()];
    }
};

// The camera keeps the hero a little left of centre, in whole pixels.
class DemoFollow : public Component {
  public:
    Ref<Transform> target;
    void LateUpdate() override {
        if (!target) return;
        Vector3 p = transform().position();
        float x = target->position().x - 3.0f;
        // Scaling to pixels, rounding and scaling back puts the camera on the pixel grid.
        p.x = std::round(x * kPixelsPerUnit) / kPixelsPerUnit;
        transform().SetPosition(p);
    }
};

// A row of copies of one sprite that scrolls at a fraction of the camera's speed and wraps.
class DemoParallax : public Component {
  public:
    // Share of the camera's movement that the row takes over: 1 would ride with the camera and 0
    // would stay fixed in the world, so a larger value looks farther away.
    float factor = 0.5f;
    // Both the spacing of the copies and the wrap distance. LateUpdate divides by it, so it must
    // not be zero.
    float width = 10.0f;
    float y = 0;
    Ref<Transform> camera;
    std::vector<Ref<Transform>> copies;
    void LateUpdate() override {
        if (!camera || copies.empty()) return;
        float camX = camera->position().x;
        // With camX 10, factor 0.5 and width 10, base is 5 and first is 5 + floor(0.5 - 1) * 10 =
        // -5, so four copies sit at -5, 5, 15 and 25. The floor moves first by whole widths, which
        // keeps it between one and two widths left of the camera.
        float base = camX * factor;
        // First copy starts left of the view, the rest follow it.
        float first = base + std::floor((camX - base) / width - 1.0f) * width;
        for (size_t i = 0; i < copies.size(); ++i)
            if (auto* t = copies[i].get()) {
                float x = first + width * i;
                t->SetPosition({std::round(x * kPixelsPerUnit) / kPixelsPerUnit, y, 0});
            }
    }
};

// Fades in from night over the first second, on game time.
class DemoFade : public Component {
  public:
    float alpha = 1.0f;
    float speed = 1.0f;
    TexturePtr picture = Framebuffer::Solid(4, 4, Color::FromHex(0x0b0a1f));
    void OnGUI() override {
        GUI::SetDepth(10);
        GUI::Label({8, 8, 200, 12}, "VELKOR - RENDER TEST");
        if (alpha <= 0) return;
        // Stepped on each call, so the length of the fade relies on one OnGUI call a frame.
        alpha = Mathf::Clamp01(alpha - speed * Time::deltaTime());
        GUI::SetDepth(-1000);
        GUI::SetColor({1, 1, 1, alpha});
        GUI::DrawTexture({0, 0, float(Screen::width()), float(Screen::height())}, picture);
        // The colour stays set in the GUI, so without this later drawing would keep the faded
        // alpha.
        GUI::SetColor(Color::white());
    }
};

// Hands back the renderer so that the caller can go on with it, as the hero does for its tint and
// its runner.
SpriteRenderer* AddSprite(GameObject* g, SpritePtr s, const char* layer, int order) {
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

}  // namespace

// The order of building follows the references: the camera exists before the sky, sun and rows
// that point to it, and the follower is added near the end because its target is the hero.
GameObject* BuildRenderDemo() {
    ConstructionScope scope;
    auto back = Resources::LoadSheet(kBackSheet);
    auto tiles = Resources::LoadSheet(kWorldSheet);
    auto hero = Resources::LoadSheet(kHeroSheet);
    auto skin = Resources::LoadSheet(kSkinSheet);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 5.0f, -5});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 7.5f;
    cam->backgroundColor = Color::FromHex(0x0b0a1f);

    // Sky and sun ride with the camera.
    GameObject* sky = GameObject::Create("Sky", &camObj->transform());
    // Added to the camera's z of -5, this puts the sky at world z 5; the sun's 9 puts it at 4.
    sky->transform().SetLocalPosition({0, 0, 10});
    sky->transform().SetLocalScale({81, 2, 1});
    AddSprite(sky, back->Find("sky_sunset"), "Background", 0);
    GameObject* sunObj = GameObject::Create("Sun", &camObj->transform());
    sunObj->transform().SetLocalPosition({4, -1.25f, 9});
    AddSprite(sunObj, back->Find("sun"), "Background", 1);

    struct Layer {
        const char* sprite;
        float factor, y;
        int order;
    };
    for (Layer l : {Layer{"skyline_far", 0.75f, -1.0f, 2}, Layer{"skyline_near", 0.5f, -2.5f, 3}}) {
        GameObject* row = GameObject::Create(l.sprite);
        auto* p = row->AddComponent<DemoParallax>();
        p->factor = l.factor;
        p->y = l.y;
        p->camera = &camObj->transform();
        SpritePtr s = back->Find(l.sprite);
        // The copies are spaced by the sprite's own size so that they join up. A missing sprite
        // falls back to 10, which keeps the divisor in LateUpdate above zero.
        p->width = s ? s->size().x : 10.0f;
        for (int i = 0; i < 4; ++i) {
            GameObject* c = GameObject::Create(l.sprite, &row->transform());
            AddSprite(c, s, "Background", l.order);
            p->copies.push_back(&c->transform());
        }
    }

    // Platforms: a long floor and a raised ledge, one unit per tile.
    auto platform = [&](float left, int count, float top) {
        // Each tile is placed half a unit in from its left edge: left -9 and count 6 give x from
        // -8.5 to -3.5. The left end is tested first, so a count of 1 gives a left part alone.
        for (int i = 0; i < count; ++i) {
            const char* part =
                i == 0 ? "platform_left" : (i == count - 1 ? "platform_right" : "platform_mid");
            GameObject* t = GameObject::Create(part);
            t->transform().SetPosition({left + i + 0.5f, top, 0});
            AddSprite(t, tiles->Find(part), "Default", 0);
        }
    };
    platform(-20, 44, 0);
    // Asphalt under the floor, down past the bottom of the view.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 44; ++i) {
            GameObject* t = GameObject::Create("ground");
            // The rows lie at about -0.67, -1.67 and -2.67, one unit apart under the floor at 0.
            t->transform().SetPosition({-20 + i + 0.5f, -16.0f / 24.0f - row, 0});
            AddSprite(t, tiles->Find("ground"), "Default", -1);
        }
    platform(-9, 6, 3.5f);
    platform(2, 5, 6.0f);

    // The skinned twin stands on the ledge.
    GameObject* twin = GameObject::Create("Twin");
    twin->transform().SetPosition({-6.5f, 3.5f, 0});
    AddSprite(twin, skin->Find("player_idle_0"), "Default", 5);

    GameObject* heroObj = GameObject::Create("Hero");
    heroObj->transform().SetPosition({4, 0, 0});
    auto* view = AddSprite(heroObj, hero->Find("player_idle_0"), "Default", 10);
    view->color = {1.0f, 0.85f, 0.95f, 1.0f};
    // The trail streams from the hero's back, not the feet.
    GameObject* trailObj = GameObject::Create("Trail", &heroObj->transform());
    trailObj->transform().SetLocalPosition({0, 0.75f, 0});
    auto* trail = trailObj->AddComponent<TrailRenderer>();
    // One below the hero's order of 10, so the trail is drawn behind the hero.
    trail->sortingOrder = 9;
    trail->time = 0.4f;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.05f;
    trail->startColor = Color::FromHex(0x2de2e6, 0.8f);
    trail->endColor = Color::FromHex(0x5b2a86, 0.0f);
    trail->material = Material::Additive();
    auto* runner = heroObj->AddComponent<DemoRunner>();
    runner->view = view;
    // A frame the sheet lacks is skipped, which shortens the cycle; with none at all the runner
    // leaves the idle sprite in place.
    for (int i = 0; i < 4; ++i)
        if (auto f = hero->Find("player_run_" + std::to_string(i))) runner->frames.push_back(f);

    auto* follow = camObj->AddComponent<DemoFollow>();
    follow->target = &heroObj->transform();
    camObj->AddComponent<DemoFade>();
    return heroObj;
}

}  // namespace velkor::test
