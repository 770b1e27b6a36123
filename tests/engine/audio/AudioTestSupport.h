/*
 * Builds sine clips in memory and measures how loud the mixer's output is, so a sound test needs
 * no asset file. A test derives from the fixture, puts a clip on a new source, then runs frames
 * while the audio system captures them and compares the level that comes back.
 */
#pragma once
// Shared helpers for the sound tests: made-up clips and level measurements.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

inline engine::AudioClipPtr SineClip(float hz, float seconds, float amplitude = 0.5f,
                                     int rate = 44100) {
    // The length is cut to whole samples: 0.5 s at 44100 gives 22050.
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    return engine::AudioClip::Create("sine", std::move(s), rate);
}

// Root mean square over interleaved stereo samples.
inline double Rms(const std::vector<float>& s) {
    // No samples reads as silence and avoids a division by zero.
    if (s.empty()) return 0;
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

class AudioTest : public HeadlessTest {
  protected:
    engine::AudioSystem& audio() { return runtime().Service<engine::AudioSystem>(); }

    engine::AudioSource* MakeSource(engine::AudioClipPtr clip, bool loop = true) {
        auto* go = engine::GameObject::Create("Speaker");
        auto* src = go->AddComponent<engine::AudioSource>();
        src->SetClip(std::move(clip));
        src->SetLoop(loop);
        return src;
    }

    // Mixes `seconds` of frames and returns the level the frames produced.
    double LevelOver(double seconds) {
        // Capture brackets the run, so the level covers these frames and not the ones a test ran
        // before.
        audio().SetCapture(true);
        runFor(seconds);
        double level = Rms(audio().TakeCapture());
        audio().SetCapture(false);
        return level;
    }
};

}  // namespace velkor::test
