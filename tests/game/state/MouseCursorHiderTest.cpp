// The cursor is hidden at start and shown again when the hider goes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/state/MouseCursorHider.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class MouseCursorHiderTest : public velkor::test::HeadlessTest {
  protected:
    std::vector<bool> calls;
    void SetUp() override {
        HeadlessTest::SetUp();
        velkor::MouseCursorHider::setCursorVisible = [this](bool v) { calls.push_back(v); };
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        velkor::MouseCursorHider::setCursorVisible = nullptr;
    }
};

TEST_F(MouseCursorHiderTest, HidesAtStartAndShowsWhenDestroyed) {
    auto* g = engine::GameObject::Create("Hider");
    g->AddComponent<velkor::MouseCursorHider>();
    tick();
    EXPECT_EQ(calls, std::vector<bool>{false});
    engine::Destroy(g);
    tick();
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

TEST_F(MouseCursorHiderTest, DestroyedBeforeItsFirstFrameLeavesTheCursorAlone) {
    auto* g = engine::GameObject::Create("Hider");
    g->AddComponent<velkor::MouseCursorHider>();
    engine::Destroy(g);
    tick();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
