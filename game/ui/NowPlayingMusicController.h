#pragma once
// The now-playing song label: a player who muted the music sees no song name.
#include "engine/core/Component.h"

namespace velkor {

class NowPlayingMusicController : public engine::Component {
  public:
    void Start() override;
};

// Whether the player muted the music or every sound (the stored "MuteMusic" and "MuteEverything"
// settings, which the sound service mirrors at each run start).
bool MusicMutedByPlayer();

}  // namespace velkor
