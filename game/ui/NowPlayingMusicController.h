#pragma once
// The now-playing song label: a player who muted the music sees no song name.
#include "engine/core/Component.h"

namespace velkor {

class NowPlayingMusicController : public engine::Component {
  public:
    void Start() override;
};

// Whether the player muted the music or every sound, as the sound service mirrors the stored
// switches; without the service nothing is muted.
bool MusicMutedByPlayer();

}  // namespace velkor
