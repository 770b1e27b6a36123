// The cursor is hidden at start and shown again when the hider goes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Cursor.h"
#include "game/state/MouseCursorHider.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Reaches the cursor through the runtime's service, so the tests see both its present state and
// how often it changed.
class MouseCursorHiderTest : public velkor::test::HeadlessTest {
  protected:
    engine::Cursor& cursor() { return runtime().Service<engine::Cursor>(); }
};

TEST_F(MouseCursorHiderTest, HidesAtStartAndShowsWhenDestroyed) {
    auto* g = engine::GameObject::Create("Hider");
    g->AddComponent<velkor::MouseCursorHider>();
    tick();
    EXPECT_FALSE(cursor().visible());
    // The count catches a repeated hide or show, which the visible flag alone would not reveal.
    EXPECT_EQ(cursor().changes(), 1);
    engine::Destroy(g);
    tick();
    EXPECT_TRUE(cursor().visible());
    EXPECT_EQ(cursor().changes(), 2);
}

TEST_F(MouseCursorHiderTest, DestroyedBeforeItsFirstFrameLeavesTheCursorAlone) {
    auto* g = engine::GameObject::Create("Hider");
    g->AddComponent<velkor::MouseCursorHider>();
    // No frame has run yet, so nothing was hidden and there is nothing to undo. Zero changes also
    // rules out a quick hide and show.
    engine::Destroy(g);
    tick();
    EXPECT_TRUE(cursor().visible());
    EXPECT_EQ(cursor().changes(), 0);
}

}  // namespace
