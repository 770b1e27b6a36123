/*
 * Builds small scenes, runs them through whole ticks and reads the finished framebuffer to check
 * sorting, cameras, trails, GUI input, screenshots and error handling. The fixture places one
 * camera at the start of each test, and helpers turn world positions into pixels so that
 * expectations can be given in world units. Scene changes show up only after a tick, so the tests
 * follow a pattern of change, tick and look.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/GuiPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {
// This is what a pixel shows where the main camera has cleared the picture and nothing was drawn.
constexpr Pixel kBack = PackRGBA(0x0b, 0x0a, 0x1f);

SpritePtr Box(Color c, int size = 24) {
    return MakeSprite(Framebuffer::Solid(size, size, c), "box");
}

// The framebuffer pixel of a world point seen by the default camera at the origin.
Pixel At(float wx, float wy) {
    // One world unit is 24 pixels and world y points up while pixel rows go down, so (3, 0) reads
    // (392, 180) and (0.5, 0.5) reads (332, 168).
    return RenderSystem::Get().framebuffer().Get(320 + int(wx * 24), 180 - int(wy * 24));
}
}  // namespace

class RenderSystemTest : public velkor::test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject* g = GameObject::Create("cam");
        g->transform().SetPosition({0, 0, -5});
        camera = g->AddComponent<Camera>();
    }
    // Renderers are created in call order, and that order decides ties between equal layers and
    // orders.
    SpriteRenderer* Put(Color c, Vector3 at, const char* layer = "Default", int order = 0) {
        GameObject* g = GameObject::Create("s");
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Box(c);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenEnableOrder) {
    // In the first two pairs the expected winner is created first, so drawing in plain creation
    // order would fail. Only the third pair, equal in layer and order, is settled by who came
    // later.
    Put({1, 0, 0, 1}, {0, 0, 0}, "Foreground", -5);
    Put({0, 1, 0, 1}, {0, 0, 0}, "Default", 100);
    Put({0, 0, 1, 1}, {3, 0, 0}, "Default", 2);
    Put({1, 1, 1, 1}, {3, 0, 0}, "Default", 1);
    Put({1, 1, 0, 1}, {-3, 0, 0}, "Default", 0);
    Put({0, 1, 1, 1}, {-3, 0, 0}, "Default", 0);
    tick();
    EXPECT_EQ(At(0, 0), PackRGBA(255, 0, 0)) << "a later layer covers any order";
    EXPECT_EQ(At(3, 0), PackRGBA(0, 0, 255)) << "higher order on top";
    EXPECT_EQ(At(-3, 0), PackRGBA(0, 255, 255)) << "ties go to the later renderer";
    EXPECT_EQ(At(6, 0), kBack);
}

TEST_F(RenderSystemTest, UnknownLayerDrawsOnDefaultWithOneWarning) {
    // If the unknown layer fell below Background, green would win. Three ticks with a count of 1
    // show that the warning is not repeated for each frame.
    Put({1, 0, 0, 1}, {0, 0, 0}, "Nowhere", 5);
    Put({0, 1, 0, 1}, {0, 0, 0}, "Background", 50);
    tick(3);
    EXPECT_EQ(At(0, 0), PackRGBA(255, 0, 0));
    EXPECT_EQ(log().Count("unknown sorting layer 'Nowhere'"), 1);
}

TEST_F(RenderSystemTest, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
    auto* a = Put({1, 0, 0, 1}, {-3, 0, 0});
    auto* b = Put({0, 1, 0, 1}, {0, 0, 0});
    auto* c = Put({0, 0, 1, 1}, {3, 0, 0});
    // Three ways of leaving the picture: the component switched off, its object made inactive, its
    // object destroyed. Only the first is undone below, to show that the renderer comes back.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    Destroy(&c->gameObject());
    tick();
    EXPECT_EQ(At(-3, 0), kBack);
    EXPECT_EQ(At(0, 0), kBack);
    EXPECT_EQ(At(3, 0), kBack);
    a->SetEnabled(true);
    tick();
    EXPECT_EQ(At(-3, 0), PackRGBA(255, 0, 0));
}

TEST_F(RenderSystemTest, SpriteFlipTintScaleAndAdditiveMaterial) {
    // Left half red, right half blue; pivot at the left edge.
    auto tex = std::make_shared<Framebuffer>(2, 1, PackRGBA(255, 0, 0));
    tex->Set(1, 0, PackRGBA(0, 0, 255));
    auto s = MakeSprite(tex, "halves", {0, 0}, 1.0f / 1.0f);  // one unit per pixel: 24 px each
    GameObject* g = GameObject::Create("s");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = s;
    tick();
    // The red pixel spans world x from 0 to 1 and the blue one from 1 to 2, so both are sampled at
    // their centres.
    EXPECT_EQ(At(0.5f, 0.5f), PackRGBA(255, 0, 0));
    EXPECT_EQ(At(1.5f, 0.5f), PackRGBA(0, 0, 255));
    r->flipX = true;  // mirrors about the pivot
    tick();
    EXPECT_EQ(At(-0.5f, 0.5f), PackRGBA(255, 0, 0));
    EXPECT_EQ(At(-1.5f, 0.5f), PackRGBA(0, 0, 255));
    r->flipX = false;
    r->color = {1, 1, 1, 0.5f};
    tick();
    // Half of 255 plus half of the background's 11 gives 133. Green is half of 10, and blue is
    // half of 31, which ends at 15.
    EXPECT_EQ(At(0.5f, 0.5f), PackRGBA(133, 5, 15)) << "half-transparent red over the background";
    r->color = Color::white();
    r->material = Material::Additive();
    // The blue tint leaves the material nothing to add to red and green, so these keep the
    // background's values while blue saturates.
    r->material.color = {0, 0, 1, 1};
    tick();
    EXPECT_EQ(At(1.5f, 0.5f), PackRGBA(0x0b, 0x0a, 0xff));
    r->material = {};
    // At half scale the sprite is one unit wide in total: 0.75 falls in its blue half and 1.25
    // lies past its end.
    g->transform().SetLocalScale({0.5f, 0.5f, 1});
    tick();
    EXPECT_EQ(At(0.75f, 0.25f), PackRGBA(0, 0, 255));
    EXPECT_EQ(At(1.25f, 0.25f), kBack);
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndIntoRenderTextures) {
    // An overlay camera with a higher depth draws over the main one in its viewport.
    GameObject* og = GameObject::Create("overlay");
    og->transform().SetPosition({100, 0, -5});
    auto* overlay = og->AddComponent<Camera>();
    overlay->depth = 5;
    // The overlay covers pixel columns 0 to 319. It stands 100 units away from the red box, so it
    // shows only its green background there, while At(0.25, 0) is column 326, outside it.
    overlay->rect = {0, 0, 0.5f, 1};
    overlay->backgroundColor = {0, 1, 0, 1};
    Put({1, 0, 0, 1}, {0, 0, 0});
    tick();
    // The reference is read again after a later tick, so the render system has to keep drawing
    // into this same object.
    const Framebuffer& fb = RenderSystem::Get().framebuffer();
    EXPECT_EQ(fb.Get(100, 180), PackRGBA(0, 255, 0));
    EXPECT_EQ(At(0.25f, 0), PackRGBA(255, 0, 0));
    overlay->depth = -5;  // now the main camera clears over it
    tick();
    EXPECT_EQ(fb.Get(100, 180), kBack);

    // A texture camera watches a far-away box; a sprite shows its texture this same frame.
    Destroy(og);
    GameObject* tg = GameObject::Create("tv camera");
    tg->transform().SetPosition({500, 0, -5});
    auto* tv = tg->AddComponent<Camera>();
    tv->targetTexture = std::make_shared<RenderTexture>(48, 27);
    tv->orthographicSize = 0.5f;
    tv->depth = 100;  // texture cameras still go first
    Put({1, 1, 0, 1}, {500, 0, 0});
    GameObject* screen = GameObject::Create("screen");
    screen->transform().SetPosition({-5, 0, 0});
    // The sprite is made before the texture camera has drawn anything. The single tick below can
    // show yellow only if that camera is drawn before the main one.
    screen->AddComponent<SpriteRenderer>()->sprite = tv->targetTexture->AsSprite();
    tick();
    EXPECT_EQ(At(-5, 0), PackRGBA(255, 255, 0));
}

TEST_F(RenderSystemTest, TrailFollowsFadesAndClearsWhenSwitchedOff) {
    GameObject* g = GameObject::Create("mover");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = {1, 1, 1, 1};
    // The object moves half a unit per 0.1 s step from -3 to 0. With a life of 0.25 s only points
    // from roughly the last 1.25 units remain, so -0.25 is covered and -3 is not.
    for (int i = 0; i <= 6; ++i) {
        g->transform().SetPosition({-3.0f + i * 0.5f, 0, 0});
        tick(1, 0.1);
    }
    EXPECT_EQ(At(-0.25f, 0), PackRGBA(255, 255, 255)) << "ribbon behind the object";
    EXPECT_EQ(At(-3.0f, 0), kBack) << "old points have died";
    EXPECT_EQ(At(-0.25f, 1.0f), kBack) << "only as wide as asked";
    trail->SetEnabled(false);
    tick();
    EXPECT_EQ(At(-0.25f, 0), kBack);
    trail->SetEnabled(true);
    g->transform().SetPosition({5, 0, 0});
    tick();
    // 1.5 lies between the place where the trail was switched off, 0, and the new position, 5.
    EXPECT_EQ(At(1.5f, 0), kBack) << "no streak from where the trail was switched off";
}

namespace {
class GuiProbe : public Component {
  public:
    TexturePtr red = Framebuffer::Solid(2, 2, {1, 0, 0, 1});
    TexturePtr blue = Framebuffer::Solid(2, 2, {0, 0, 1, 1});
    // Once set, this stays true over later OnGUI calls until the test clears it, so a click cannot
    // be lost before it is checked.
    bool clicked = false;
    Vector2 scroll;
    void OnGUI() override {
        GUI::SetDepth(-1000);  // in front, although drawn first
        GUI::DrawTexture({0, 0, 100, 100}, red);
        GUI::SetDepth(0);
        GUI::DrawTexture({50, 0, 100, 100}, blue);
        GUI::SetColor({1, 1, 1, 0.5f});
        GUI::DrawTexture({200, 0, 20, 20}, red);
        // The GUI colour stays in force for later draws, so it goes back to white before the
        // button and the scroll view.
        GUI::SetColor(Color::white());
        clicked |= GUI::Button({300, 100, 80, 20}, "RESET");
        // The position returned is passed in again on the next call; without that, a drag would
        // not be remembered.
        scroll = GUI::BeginScrollView({400, 200, 100, 50}, scroll, {0, 0, 90, 200});
        GUI::DrawTexture({0, 0, 90, 200}, blue);
        GUI::EndScrollView();
    }
};
}  // namespace

TEST_F(RenderSystemTest, GuiDrawsByDepthWithOpacityButtonsAndClippedScroll) {
    auto* probe = GameObject::Create("gui")->AddComponent<GuiProbe>();
    tick();
    const Framebuffer& fb = RenderSystem::Get().framebuffer();
    EXPECT_EQ(fb.Get(75, 50), PackRGBA(255, 0, 0)) << "-1000 is in front of 0";
    EXPECT_EQ(fb.Get(120, 50), PackRGBA(0, 0, 255));
    EXPECT_EQ(fb.Get(210, 10), PackRGBA(133, 5, 15)) << "GUI colour's alpha";
    EXPECT_EQ(fb.Get(450, 225), PackRGBA(0, 0, 255));
    // The view covers rows 200 to 249, so row 251 lies just below it although the content is 200
    // high.
    EXPECT_EQ(fb.Get(450, 251), kBack) << "scroll content is clipped to the view";

    GUI::SetPointer({310, 110}, true);
    tick();
    EXPECT_FALSE(probe->clicked) << "a press alone is no click";
    // The release is at another point than the press but still inside the button, which is enough
    // for a click.
    GUI::SetPointer({320, 112}, false);
    tick();
    EXPECT_TRUE(probe->clicked);
    probe->clicked = false;
    GUI::SetPointer({100, 300}, true);  // press outside, release inside: no click
    tick();
    GUI::SetPointer({310, 110}, false);
    tick();
    EXPECT_FALSE(probe->clicked);

    GUI::SetPointer({450, 240}, true);
    tick();
    GUI::SetPointer({450, 200}, true);  // drag up 40 px
    tick();
    EXPECT_EQ(probe->scroll.y, 40);
    // The drag now asks for 240 + 1000 = 1240 pixels, but 200 of content in a view of 50 leaves
    // room for only 150.
    GUI::SetPointer({450, -1000}, true);
    tick();
    EXPECT_EQ(probe->scroll.y, 150) << "kept inside the content";
}

TEST_F(RenderSystemTest, ScreenshotsToFileAndMemoryMatchTheFrame) {
    Put({1, 0, 0, 1}, {0, 0, 0});
    std::string path = ::testing::TempDir() + "shot.png";
    // A file left by an earlier run could otherwise pass for the new screenshot.
    std::remove(path.c_str());
    // The request is made before the tick that draws the frame, and the file is expected once that
    // tick is over.
    ScreenCapture::CaptureScreenshot(path);
    tick();
    auto file = Framebuffer::LoadPNG(path);
    ASSERT_TRUE(file);
    auto mem = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_TRUE(*file == RenderSystem::Get().framebuffer());
    EXPECT_TRUE(*mem == RenderSystem::Get().framebuffer());
    EXPECT_EQ(mem->Get(320, 170), PackRGBA(255, 0, 0));
    std::remove(path.c_str());
}

TEST_F(RenderSystemTest, ThrowingRendererIsLoggedAndTheFrameGoesOn) {
    ExpectLoggedError("Exception in Renderer::Draw: boom");
    struct Bad : Renderer {
        // The bounds lie around the origin, in the camera's view, so the renderer is not left out
        // before its Draw can throw.
        Rect bounds() const override { return {-1, -1, 2, 2}; }
        void Draw(DrawContext&) override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad")->AddComponent<Bad>();
    // This box is created after the throwing one, so its appearance shows that the frame was
    // carried on.
    Put({0, 1, 0, 1}, {3, 0, 0});
    tick();
    EXPECT_EQ(At(3, 0), PackRGBA(0, 255, 0));
    EXPECT_TRUE(log().Contains("boom", LogLevel::Error));
}

// Long headless runs switch drawing off: the frame keeps its last picture, nothing is presented
// and the GUI pass's draws do not pile up; switched on again, the next frame draws as usual.
TEST_F(RenderSystemTest, DrawingSwitchedOffLeavesTheLastFrameAndPresentsNothing) {
    struct Painter : Component {
        void OnGUI() override {
            GUI::DrawTexture({0, 0, 10, 10}, Framebuffer::Solid(1, 1, Color::white()));
        }
    };
    SpriteRenderer* r = Put({1, 0, 0, 1}, {0, 0, 0});
    GameObject::Create("gui")->AddComponent<Painter>();
    int presented = 0;
    RenderSystem& rs = RenderSystem::Get();
    rs.SetPresenter([&](const Framebuffer&) { ++presented; });
    tick();
    ASSERT_EQ(presented, 1);
    rs.SetDrawingEnabled(false);
    // The new colour tells a kept frame from a fresh one: red must stay while drawing is off, and
    // blue must appear once it is on.
    r->sprite = Box({0, 0, 1, 1});
    tick(3);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(At(0, 0), PackRGBA(255, 0, 0)) << "the last drawn frame stays";
    // Each tick may queue the painter's one draw. A limit of 1 after three ticks shows that older
    // draws are dropped.
    EXPECT_LE(rs.gui().pendingDraws(), 1u);
    rs.SetDrawingEnabled(true);
    tick();
    // Exactly one more than before: the three undrawn frames are not presented late.
    EXPECT_EQ(presented, 2);
    EXPECT_EQ(At(0, 0), PackRGBA(0, 0, 255));
}
