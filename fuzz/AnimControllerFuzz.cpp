// An animation controller (Art/Animations/*.anim). Its frames come from a small registered
// sheet, so the run never reads the disk.
#include <cstddef>
#include <cstdint>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "fuzz/FuzzSupport.h"

// Runs once before the first input. The registered sheet holds two 2x2 sprites, walk_0 and walk_1,
// so an input that names them under this path can find real frames.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    engine::Resources::Register(
        "Art/Test/dudes",
        engine::SpriteSheet::Parse("palette\n. transparent\nx #ffffff\n"
                                   "sprite walk_0\nx.\n.x\nsprite walk_1\n.x\nx.\n",
                                   "dudes"));
    return 0;
}

// A refused input is a normal result and ends the run early; only an accepted controller is held
// to the checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto c = engine::AnimatorController::FromJson(velkor::fuzz::Text(data, size), "fuzz");
    if (!c) return 0;
    velkor::fuzz::Check(!c->states.empty(), "a controller has a state");
    velkor::fuzz::Check(
        c->defaultState >= 0 && c->defaultState < static_cast<int>(c->states.size()),
        "the default state is one of its states");
    // With two states, `to` may be 0 or 1, while `from` may also be -1.
    for (const auto& t : c->transitions)
        velkor::fuzz::Check(t.to >= 0 && t.to < static_cast<int>(c->states.size()) &&
                                t.from >= -1 && t.from < static_cast<int>(c->states.size()),
                            "transitions join its states");
    return 0;
}
