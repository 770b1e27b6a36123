/*
 * The camera tests cover three things: converting points between world, screen and viewport,
 * deciding whether a renderer is in view, and letterboxing the framebuffer. Conversions and
 * IsVisible are asked directly of a camera with a render target of a chosen size. The renderer's
 * own visible flag and the bars come from drawing, so those tests advance a frame after each
 * change before looking.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

class CameraTest : public velkor::test::HeadlessTest {
  protected:
    // The render target's size sets the aspect, which lets a test try any screen shape without
    // changing the framebuffer.
    Camera* MakeCamera(Vector3 at, int w, int h) {
        GameObject* g = GameObject::Create("cam");
        g->transform().SetPosition(at);
        auto* c = g->AddComponent<Camera>();
        c->targetTexture = std::make_shared<RenderTexture>(w, h);
        return c;
    }
};

// Compares each component to within 0.001, to allow for float rounding in the conversions.
static void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(CameraTest, WorldScreenViewportForThreeAspects) {
    struct Case {
        int w, h;
        float aspect;
    };
    // 16:9 (the framebuffer), 4:3 (a tablet) and 2.2:1 (a tall phone held sideways).
    for (Case c : {Case{640, 360, 640.f / 360}, Case{480, 360, 4.f / 3}, Case{792, 360, 2.2f}}) {
        // The camera stands at z = -5, so points on the z = 0 plane come out with a depth of 5.
        Camera* cam = MakeCamera({10, 2, -5}, c.w, c.h);
        // This is half the view's height: 15 units over 360 pixels gives the 24 pixels per unit
        // checked below, whatever the width.
        cam->orthographicSize = 7.5f;
        EXPECT_NEAR(cam->aspect(), c.aspect, 1e-4f);
        float halfW = 7.5f * c.aspect;
        // The camera's centre, the corners and a point in between.
        ExpectNear(cam->WorldToViewportPoint({10, 2, 0}), {0.5f, 0.5f, 5}, "centre");
        ExpectNear(cam->WorldToViewportPoint({10 - halfW, 2 - 7.5f, 0}), {0, 0, 5}, "bottom-left");
        ExpectNear(cam->WorldToScreenPoint({10 + halfW, 9.5f, 0}), {float(c.w), float(c.h), 5},
                   "top-right");
        ExpectNear(cam->WorldToScreenPoint({11, 3, 0}), {c.w / 2.0f + 24, c.h / 2.0f + 24, 5},
                   "one unit is 24 pixels");
        // At z = 3 the depth is 8, so the round trips must carry depth through and cannot assume
        // the z = 0 plane.
        Vector3 p{7.25f, -1.5f, 3};
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, "screen round trip");
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p,
                   "viewport round trip");
        // Viewport 1.4 lies 0.9 of the height above the centre at 0.5, so y is 2 + 0.9 * 15 =
        // 15.5.
        ExpectNear(cam->ViewportToWorldPoint({0.5f, 1.4f, 5}), {10, 2 + 0.9f * 15, 0},
                   "viewport points beyond 1 extrapolate");
        // Removes this camera before the next aspect makes its own.
        Destroy(&cam->gameObject());
    }
}

TEST_F(CameraTest, RendererOutsideTheViewIsNotVisible) {
    Camera* cam = MakeCamera({0, 0, -5}, 640, 360);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Framebuffer::Solid(24, 24, Color::white());
    sprite->rect = {0, 0, 24, 24};
    GameObject* g = GameObject::Create("thing");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    struct Case {
        Vector3 at;
        bool visible;
    };
    // The view is x in [-13.33, 13.33], y in [-7.5, 7.5]; the sprite is one unit wide.
    for (Case c : {Case{{0, 0, 0}, true}, Case{{13.5f, 0, 0}, true}, Case{{14.0f, 0, 0}, false},
                   Case{{0, -8.2f, 0}, false}, Case{{-40, 0, 0}, false}}) {
        g->transform().SetPosition(c.at);
        EXPECT_EQ(cam->IsVisible(*r), c.visible) << c.at.x << "," << c.at.y;
    }
    g->transform().SetPosition({0, 0, 0});
    g->SetLayer(5);
    // Clears the bit for layer 5 and leaves the others set, so the sprite is skipped although it
    // stands in the centre of the view.
    cam->cullingMask = ~(1 << 5);
    EXPECT_FALSE(cam->IsVisible(*r)) << "culled by layer";
    r->sprite = nullptr;
    // All layers are let through again, so the missing sprite is the sole reason left for the
    // refusal.
    cam->cullingMask = -1;
    EXPECT_FALSE(cam->IsVisible(*r)) << "nothing to draw";
}

TEST_F(CameraTest, RenderedVisibilityFollowsTheCamera) {
    GameObject* cg = GameObject::Create("cam");
    cg->transform().SetPosition({0, 0, -5});
    cg->AddComponent<Camera>();
    GameObject* g = GameObject::Create("thing");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(Framebuffer::Solid(24, 24, Color::white()), "box");
    // The flag is updated when the frame is drawn, so moving the object has no effect on it until
    // the next tick.
    tick();
    EXPECT_TRUE(r->isVisible());
    g->transform().SetPosition({100, 0, 0});
    tick();
    EXPECT_FALSE(r->isVisible());
}

TEST_F(CameraTest, LetterboxKeepsTheAspectWithBars) {
    GameObject* g = GameObject::Create("cam");
    auto* cam = g->AddComponent<Camera>();
    cam->backgroundColor = Color::white();
    auto* box = g->AddComponent<LetterboxCamera>();
    box->targetAspect = 2.1f;  // wider than 16:9: bars above and below
    tick();
    EXPECT_NEAR(cam->aspect(), 2.1f, 0.01f);
    // The reference is kept across the later ticks, and the checks after each one read the newly
    // drawn contents through it.
    const Framebuffer& fb = RenderSystem::Get().framebuffer();
    // 640 / 2.1 rounds to 305 rows, and (360 - 305) / 2 gives 27 in whole numbers. Row 26 is
    // therefore in the top bar, row 28 in the picture and row 333 in the bottom bar.
    int bar = (360 - static_cast<int>(std::round(640 / 2.1f))) / 2;
    EXPECT_EQ(fb.Get(320, bar - 1), PackRGBA(0, 0, 0));
    EXPECT_EQ(fb.Get(320, bar + 1), PackRGBA(255, 255, 255));
    EXPECT_EQ(fb.Get(320, 359 - bar + 1), PackRGBA(0, 0, 0));
    // At 4:3 the full height of 360 needs a width of 480, leaving bars of 80 pixels at each side;
    // x = 10 falls inside the left one.
    box->targetAspect = 4.0f / 3.0f;  // narrower: bars at the sides
    tick();
    EXPECT_EQ(fb.Get(10, 180), PackRGBA(0, 0, 0));
    EXPECT_EQ(fb.Get(320, 180), PackRGBA(255, 255, 255));
    box->SetEnabled(false);
    tick();
    EXPECT_EQ(fb.Get(10, 180), PackRGBA(255, 255, 255)) << "off gives the whole screen back";
}
