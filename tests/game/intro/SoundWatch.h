#pragma once
// Counts how often a source starts: a start is a frame where it plays and either did not play
// before or went back in its clip.
#include "engine/audio/AudioSource.h"

namespace velkor::test {

struct SoundWatch {
    const engine::AudioSource* source = nullptr;
    int starts = 0;
    bool playing = false;
    float last = 0;

    // Call once per frame; true when the source started this frame.
    bool Sample() {
        const bool now = source && source->isPlaying();
        const float at = now ? source->time() : 0;
        const bool started = now && (!playing || at + 1e-4f < last);
        starts += started;
        playing = now;
        last = at;
        return started;
    }
};

}  // namespace velkor::test
