// A sound or music recipe (audio/*.json): parsed and rendered, as the audio library does.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip = engine::Synth::FromJson(velkor::fuzz::Text(data, size), "fuzz");
    (void)clip;
    return 0;
}
