/*
 * Binds the two course generators to the record for run scenes, then fills the call slots that
 * forward to them. The run code can so reach the generators through the slots alone.
 */
#include "game/world/WorldBindings.h"

#include "game/run/RunLinks.h"
#include "game/world/LavaFloorGenerator.h"
#include "game/world/ObjectGenerator.h"

namespace velkor {

void RegisterWorldBindings(SceneBindings& b) {
    using G = GlobalGameController;
    b.ByType("theObjectGenerator", &G::theObjectGenerator, kBindRun);
    b.ByType("theLavaFloorGenerator", &G::theLavaFloorGenerator, kBindRun);

    // The slots read the record each time, so a stale scene's generator is simply skipped.
    RunLinks& links = RunLinks::Instance();
    // Captures nothing, so no pointer outlives its scene. Assigning replaces the slot's earlier
    // handler, so registering again does not make one call move the generator twice.
    links.moveGeneratorTo = [](float x) {
        G* c = G::control.get();
        if (ObjectGenerator* g = c ? c->theObjectGenerator.get() : nullptr) g->MoveTo(x);
    };
    links.lavaFloorStart = [] {
        G* c = G::control.get();
        if (LavaFloorGenerator* g = c ? c->theLavaFloorGenerator.get() : nullptr)
            g->StartLavaFloor();
    };
    links.lavaFloorEnd = [] {
        G* c = G::control.get();
        if (LavaFloorGenerator* g = c ? c->theLavaFloorGenerator.get() : nullptr) g->EndLavaFloor();
    };
}

}  // namespace velkor
