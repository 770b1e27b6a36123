#include "game/scenes/HandPlacedCourse.h"

#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void HandPlacedCourse::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c || !c->thePlayer || !c->theGameManager) return;
    float x = c->thePlayer->transform().position().x;
    // A stretch stays the latest one "laid" until the hero is a unit past its end, so the run
    // controller sees the hero pass the end and lets the next stretch roll.
    while (next_ < wireStretches.size() && wireStretches[next_].end.x + 1 <= x) ++next_;
    if (next_ >= wireStretches.size()) return;
    c->theGameManager->lastWiresMiddlePos = wireStretches[next_].middle;
    c->theGameManager->lastWiresEndPos = wireStretches[next_].end;
}

}  // namespace velkor
