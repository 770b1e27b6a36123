#pragma once
// A small scene built in code that exercises the drawing path end to end: a parallax sunset, tiled
// platforms, an animated, flipped and tinted hero with a trail, a skinned second hero, a following
// camera and a full-screen fade in the GUI pass. Used by the golden-image test and the window
// check.
namespace engine {
class GameObject;
}

namespace velkor::test {

// Creates the demo's objects in the active scene; returns the hero.
engine::GameObject* BuildRenderDemo();

}  // namespace velkor::test
