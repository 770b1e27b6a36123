#pragma once
// Whether the run screens show the dead menu, for the effects kept for it; false without them.
#include "game/state/GlobalGameController.h"
#include "game/state/RunParts.h"

namespace velkor {

inline bool RunDeadMenuOn() {
    GUIManager* gui = RecordRef(&GlobalGameController::theGUIManager);
    return gui && DeadMenuOn(*gui);
}

}  // namespace velkor
