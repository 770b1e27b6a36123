/*
 * Builds the same demo scene twice, runs it for a fixed number of frames and compares the
 * framebuffer with a stored picture. The frame counts choose the moment compared, so changing a
 * count or the scene's timing calls for a new picture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/RenderDemo.h"

using namespace engine;

class DemoScene : public velkor::test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art");
    }
};

TEST_F(DemoScene, MatchesGoldenImage) {
    velkor::test::BuildRenderDemo();
    tick(40);
    EXPECT_TRUE(velkor::test::MatchesGolden(RenderSystem::Get().framebuffer(), "demo_scene.png"));
    // The demo's art loads without a single complaint.
    for (const auto& r : log().records()) EXPECT_NE(r.level, LogLevel::Error) << r.message;
}

TEST_F(DemoScene, FadeHasEndedLater) {
    velkor::test::BuildRenderDemo();
    // Fifty frames beyond the first test's moment, by which time the fade is over.
    tick(90);
    EXPECT_TRUE(
        velkor::test::MatchesGolden(RenderSystem::Get().framebuffer(), "demo_scene_late.png"));
}
