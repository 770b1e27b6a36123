#include "game/ui/NowPlayingMusicController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"

namespace velkor {

bool MusicMutedByPlayer() {
    return engine::Settings::GetInt("MuteMusic", 0) == 1 ||
           engine::Settings::GetInt("MuteEverything", 0) == 1;
}

void NowPlayingMusicController::Start() {
    if (MusicMutedByPlayer()) gameObject().SetActive(false);
}

}  // namespace velkor
