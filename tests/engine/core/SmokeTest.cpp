/*
 * Shows that the headless engine can create an object and run a frame with it.
 */
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessFixture.h"

using velkor::test::HeadlessTest;

TEST_F(HeadlessTest, AnObjectCanBeMade) {
    auto* g = engine::GameObject::Create("a");
    tick();
    EXPECT_EQ(g->name(), "a");
}
