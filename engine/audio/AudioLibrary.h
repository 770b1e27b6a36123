#pragma once
// The game's clips by name: "jump" is rendered from audio/jump.json in the streaming assets
// (music lives under audio/music/, e.g. "music/hub"). Each clip is made once and shared.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
  public:
    // Null, with one error per name, when the recipe is missing or malformed.
    static AudioClipPtr Load(const std::string& name);
    // Forgets every clip (tests that change the assets folder).
    static void Clear();
};

}  // namespace engine
