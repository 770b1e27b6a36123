#pragma once
// The chip synthesiser: square (with duty), triangle, saw and noise voices with an
// attack/decay/sustain/release envelope, pitch slides, vibrato and arpeggios, and short music
// patterns. Recipes are small JSON files (assets/audio/README describes them); rendering is
// deterministic, so a clip is the same on every run.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.004f;
    float decay = 0.06f;
    float sustain = 0.6f;  // level, 0..1
    float release = 0.06f;
};

struct SynthVoice {
    Wave wave = Wave::Square;
    float duty = 0.5f;  // square only: the high part of the cycle
    float volume = 0.5f;
    Envelope envelope;
    float vibratoDepth = 0;  // semitones
    float vibratoRate = 6;   // Hz
    float vibratoDelay = 0;  // seconds before the vibrato starts
};

// One voice sounding once: held for `length` seconds, then released.
struct SynthTone {
    SynthVoice voice;
    float frequency = 440;  // for noise, the rate the noise steps at
    float slideTo = 0;      // Hz reached by the end of the held part; 0 keeps the pitch
    float length = 0.1f;
    float delay = 0;             // start after the beginning of the clip
    std::vector<int> arpeggio;   // semitone offsets, cycled
    float arpeggioStep = 0.05f;  // seconds per arpeggio note
};

struct SoundRecipe {
    std::vector<SynthTone> layers;
    float volume = 1;
};

struct MusicStep {
    enum Kind { Rest, Hold, Note, Kick, Snare, Hat } kind = Rest;
    float frequency = 0;
};

struct MusicChannel {
    std::string name;
    SynthVoice voice;
    std::vector<std::string> sequence;  // pattern names, played in order
};

struct MusicRecipe {
    float tempo = 120;  // beats per minute
    int stepsPerBeat = 4;
    bool loop = true;  // tails wrap round to the start so the loop is seamless
    float volume = 1;
    std::map<std::string, std::vector<MusicStep>> patterns;
    std::vector<MusicChannel> channels;
};

class Synth {
  public:
    static constexpr int kSampleRate = 22050;

    static AudioClipPtr Render(const SoundRecipe& recipe, const std::string& name);
    static AudioClipPtr Render(const MusicRecipe& recipe, const std::string& name);
    // Parses a recipe and renders it; a malformed one gives null and a logged error.
    static AudioClipPtr FromJson(std::string_view text, const std::string& name);
    // "A4" is 440 Hz; sharps '#' and flats 'b'; octaves 0..9. Returns 0 for anything else.
    static float NoteFrequency(std::string_view note);
    // One pattern: whitespace-separated steps (a note, '-' holds, '.' rests, k/s/h drums, '|'
    // ignored). False and a reason for a token it does not know.
    static bool ParsePattern(std::string_view text, std::vector<MusicStep>& out,
                             std::string& error);
};

}  // namespace engine
