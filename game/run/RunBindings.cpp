/*
 * Tells the bindings which record fields to fill by type, the canvas in tutorial scenes as well as
 * runs, and which field holds the hero.
 */
#include "game/run/RunBindings.h"

#include "engine/ui/Canvas.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"

namespace velkor {

void RegisterRunBindings(SceneBindings& b) {
    using G = GlobalGameController;
    b.ByType("theCanvas", &G::theCanvas, kBindRun | kBindTutorial);
    b.ByType("thePlayer", &G::thePlayer, kBindRun);
    b.ByType("theGameManager", &G::theGameManager, kBindRun);
    b.ByType("theCameraController", &G::theCameraController, kBindRun);
    b.Hero(&G::thePlayer);
}

}  // namespace velkor
