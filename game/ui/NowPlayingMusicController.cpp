/*
 * Reads the mute switches once, at start, and deactivates the whole object if either is 1; nothing
 * here brings it back after a later unmute.
 */
#include "game/ui/NowPlayingMusicController.h"

#include "engine/core/GameObject.h"
#include "game/audio/GlobalSoundController.h"

namespace velkor {

bool MusicMutedByPlayer() {
    const GlobalSoundController* s = GlobalSoundController::sound.get();
    return s && (s->muteMusicActive == 1 || s->muteEverythingActive == 1);
}

void NowPlayingMusicController::Start() {
    if (MusicMutedByPlayer()) gameObject().SetActive(false);
}

}  // namespace velkor
