/*
 * Renders sounds and music from JSON recipes into mono sample buffers. FromJson parses the text,
 * SoundOf or MusicOf checks it and builds a recipe, and the matching Render adds tones into one
 * buffer through AddTone, limits it to -1..1 and wraps it in an AudioClip. Music first becomes a
 * list of timed events for each channel. Parsing helpers report bad input by throwing RecipeError,
 * which FromJson turns into one logged error and a null clip. Given the same recipe the result is
 * the same, noise included.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxToneSeconds = 10;
constexpr float kMaxMusicSeconds = 180;
// A note cut short by the next one on its channel fades over this many samples, not a click.
constexpr size_t kCutFade = 32;

// Carries the message for a bad recipe from the helpers up to FromJson, where it is caught as a
// std::exception.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Level 0..1 at time t for a note held until gate. With attack 0.1, decay 0.2, sustain 0.5,
// release 0.1 and gate 1, t = 0.2 is halfway down the decay and gives 0.75, and t = 1.05 is
// halfway through the release and gives 0.25.
float EnvelopeAt(const Envelope& e, float t, float gate) {
    auto held = [&](float x) {
        if (x < e.attack) return e.attack > 0 ? x / e.attack : 1.0f;
        x -= e.attack;
        if (x < e.decay) return 1.0f - (1.0f - e.sustain) * (x / e.decay);
        return e.sustain;
    };
    if (t < gate) return held(t);
    // The release starts from the level reached at the gate, not from the sustain level. A note
    // let go halfway through its attack fades from 0.5, so there is no jump.
    float level = held(gate);
    if (e.release <= 0) return 0;
    float r = (t - gate) / e.release;
    return r >= 1 ? 0.0f : level * (1.0f - r);
}

// The release sounds after the held length, so a tone of 0.12 s with a release of 0.02 s takes
// 0.14 s of samples.
size_t ToneSamples(const SynthTone& t) {
    return static_cast<size_t>(
        std::ceil((t.length + t.voice.envelope.release) * Synth::kSampleRate));
}

// Adds one tone into `buf` from sample `start`, cut after `maxSamples` (0: no cut).
void AddTone(std::vector<float>& buf, const SynthTone& tone, size_t start, size_t maxSamples,
             float gain) {
    const SynthVoice& v = tone.voice;
    size_t n = ToneSamples(tone);
    bool cut = maxSamples > 0 && maxSamples < n;
    if (cut) n = maxSamples;
    // The buffer only grows, and new samples are silent, so tones may be added in any order and
    // overlap.
    if (start + n > buf.size()) buf.resize(start + n, 0.0f);
    const double sr = Synth::kSampleRate;
    double phase = 0, noiseClock = 0;
    // The noise register must not start at 0, since it would stay 0 for good. The fixed start
    // makes each noise tone come out the same every time.
    uint32_t lfsr = 1;
    float noiseOut = 1;
    // Keeps the slide's division by the gate away from zero for a tone of length 0.
    float gate = std::max(tone.length, 1e-4f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i / sr);
        double f = tone.frequency;
        // The slide is even in pitch, not in hertz: from 160 to 45 Hz the midpoint is about 85 Hz.
        // It arrives when the gate ends and stays there through the release.
        if (tone.slideTo > 0)
            f *= std::pow(static_cast<double>(tone.slideTo) / tone.frequency,
                          std::min(t, gate) / gate);
        double semis = 0;
        // The sine starts at 0 when the delay is over, so the vibrato sets in without a jump in
        // pitch. A depth of 0.5 swings half a semitone each way.
        if (v.vibratoDepth != 0 && t >= v.vibratoDelay)
            semis += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * (t - v.vibratoDelay));
        if (!tone.arpeggio.empty()) {
            // Steps 0, 4, 7 at 0.05 s each: at 0.12 s the index is 2 and the tone is 7 semitones
            // up; at 0.16 s it is back at 0.
            size_t k = static_cast<size_t>(t / tone.arpeggioStep) % tone.arpeggio.size();
            semis += tone.arpeggio[k];
        }
        if (semis != 0) f *= std::pow(2.0, semis / 12.0);
        float s = 0;
        switch (v.wave) {
            case Wave::Square:
                s = phase < v.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
                s = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
                break;
            case Wave::Saw:
                s = static_cast<float>(2.0 * phase - 1.0);
                break;
            case Wave::Noise:
                // For noise the frequency is how often a new random value is drawn, so a lower one
                // sounds duller. Above the sample rate several draws fall on one sample, hence the
                // loop.
                noiseClock += f / sr;
                while (noiseClock >= 1) {
                    noiseClock -= 1;
                    uint32_t bit = (lfsr ^ (lfsr >> 1)) & 1u;
                    // Shifts a 15-bit register right and feeds the XOR of its two lowest bits back
                    // in at the top.
                    lfsr = (lfsr >> 1) | (bit << 14);
                    noiseOut = (lfsr & 1u) ? 1.0f : -1.0f;
                }
                s = noiseOut;
                break;
        }
        // The phase is summed up sample by sample instead of being worked out from t, so the wave
        // stays continuous while slide, vibrato or arpeggio change the frequency. Removing the
        // whole part keeps it in 0..1, as the wave shapes expect.
        phase += f / sr;
        phase -= std::floor(phase);
        float level = EnvelopeAt(v.envelope, t, gate) * v.volume * gain;
        // The factor falls from 32/32 to 1/32 over the last samples of a cut tone.
        if (cut && n - i <= kCutFade) level *= static_cast<float>(n - i) / kCutFade;
        buf[start + i] += s * level;
    }
}

// Layers and channels are summed and may pass full scale together; the excess is cut off flat.
void Clamp(std::vector<float>& buf) {
    for (float& s : buf) s = std::clamp(s, -1.0f, 1.0f);
}

// --- parsing -------------------------------------------------------------------------------

float Num(const json& j, const char* key, float fallback, float lo, float hi) {
    // A missing key gives the fallback as it is, without the range check. A value of the wrong
    // type throws, while one outside the range is quietly moved to the nearest end.
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw RecipeError(std::string("'") + key + "' must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw RecipeError(std::string("'") + key + "' is not finite");
    return std::clamp(static_cast<float>(d), lo, hi);
}

// Takes either a note name such as "A4" or a number in hertz. The fallback is not limited to 1 Hz
// and up, which lets ToneOf pass 0 for slideTo to mean no slide.
float Pitch(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (v.is_string()) {
        float f = Synth::NoteFrequency(v.get<std::string>());
        if (f <= 0) throw RecipeError("unknown note '" + v.get<std::string>() + "'");
        return f;
    }
    return Num(j, key, fallback, 1.0f, 40000.0f);
}

Wave WaveOf(const json& j) {
    if (!j.contains("wave")) return Wave::Square;
    if (!j.at("wave").is_string()) throw RecipeError("'wave' must be a name");
    std::string w = j.at("wave").get<std::string>();
    if (w == "square") return Wave::Square;
    if (w == "triangle") return Wave::Triangle;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    throw RecipeError("unknown wave '" + w + "'");
}

SynthVoice VoiceOf(const json& j) {
    SynthVoice v;
    v.wave = WaveOf(j);
    // A duty of 0 or 1 would make the square wave a constant level, so both ends are kept out.
    v.duty = Num(j, "duty", v.duty, 0.01f, 0.99f);
    v.volume = Num(j, "volume", v.volume, 0.0f, 1.0f);
    v.envelope.attack = Num(j, "attack", v.envelope.attack, 0.0f, 5.0f);
    v.envelope.decay = Num(j, "decay", v.envelope.decay, 0.0f, 5.0f);
    v.envelope.sustain = Num(j, "sustain", v.envelope.sustain, 0.0f, 1.0f);
    v.envelope.release = Num(j, "release", v.envelope.release, 0.0f, 5.0f);
    if (j.contains("vibrato")) {
        const json& vib = j.at("vibrato");
        if (!vib.is_object()) throw RecipeError("'vibrato' must be an object");
        v.vibratoDepth = Num(vib, "depth", 0.0f, -12.0f, 12.0f);
        v.vibratoRate = Num(vib, "rate", v.vibratoRate, 0.0f, 50.0f);
        v.vibratoDelay = Num(vib, "delay", 0.0f, 0.0f, kMaxToneSeconds);
    }
    return v;
}

SynthTone ToneOf(const json& j) {
    if (!j.is_object()) throw RecipeError("a layer must be an object");
    SynthTone t;
    t.voice = VoiceOf(j);
    // When both keys are present, "note" wins and "frequency" is not read.
    t.frequency =
        j.contains("note") ? Pitch(j, "note", t.frequency) : Pitch(j, "frequency", t.frequency);
    t.slideTo = Pitch(j, "slideTo", 0.0f);
    t.length = Num(j, "length", t.length, 0.0f, kMaxToneSeconds);
    t.delay = Num(j, "delay", 0.0f, 0.0f, kMaxToneSeconds);
    if (j.contains("arpeggio")) {
        const json& a = j.at("arpeggio");
        if (!a.is_array() || a.size() > 64) throw RecipeError("'arpeggio' must be a short list");
        for (const json& step : a) {
            if (!step.is_number_integer()) throw RecipeError("arpeggio steps are whole semitones");
            t.arpeggio.push_back(std::clamp(step.get<int>(), -48, 48));
        }
    }
    // The lower bound keeps AddTone from dividing by zero when it picks the arpeggio step.
    t.arpeggioStep = Num(j, "arpeggioStep", t.arpeggioStep, 0.005f, 2.0f);
    return t;
}

SoundRecipe SoundOf(const json& j) {
    SoundRecipe r;
    if (j.contains("layers")) {
        r.volume = Num(j, "volume", 1.0f, 0.0f, 1.0f);
        const json& layers = j.at("layers");
        if (!layers.is_array() || layers.empty() || layers.size() > 16)
            throw RecipeError("'layers' must list 1 to 16 layers");
        for (const json& l : layers) r.layers.push_back(ToneOf(l));
    } else {
        // A single-layer sound may be written flat; its volume is the layer's.
        r.layers.push_back(ToneOf(j));
    }
    return r;
}

MusicRecipe MusicOf(const json& j) {
    MusicRecipe m;
    m.tempo = Num(j, "tempo", m.tempo, 30.0f, 300.0f);
    // A fraction is dropped: 4.7 steps per beat counts as 4.
    m.stepsPerBeat = static_cast<int>(Num(j, "stepsPerBeat", 4.0f, 1.0f, 16.0f));
    m.volume = Num(j, "volume", 1.0f, 0.0f, 1.0f);
    if (j.contains("loop")) {
        if (!j.at("loop").is_boolean()) throw RecipeError("'loop' must be true or false");
        m.loop = j.at("loop").get<bool>();
    }
    if (!j.contains("patterns") || !j.at("patterns").is_object())
        throw RecipeError("'patterns' must map names to step strings");
    // Patterns are read before the channels, because each sequence is checked against their names.
    for (auto& [name, text] : j.at("patterns").items()) {
        if (!text.is_string()) throw RecipeError("pattern '" + name + "' must be a string");
        std::vector<MusicStep> steps;
        std::string error;
        if (!Synth::ParsePattern(text.get<std::string>(), steps, error))
            throw RecipeError("pattern '" + name + "': " + error);
        m.patterns[name] = std::move(steps);
    }
    if (!j.contains("channels") || !j.at("channels").is_array() || j.at("channels").empty() ||
        j.at("channels").size() > 8)
        throw RecipeError("'channels' must list 1 to 8 channels");
    for (const json& c : j.at("channels")) {
        if (!c.is_object()) throw RecipeError("a channel must be an object");
        MusicChannel ch;
        ch.voice = VoiceOf(c);
        if (c.contains("name") && c.at("name").is_string())
            ch.name = c.at("name").get<std::string>();
        if (!c.contains("sequence") || !c.at("sequence").is_array())
            throw RecipeError("channel '" + ch.name + "' needs a 'sequence' of pattern names");
        for (const json& p : c.at("sequence")) {
            if (!p.is_string() || !m.patterns.count(p.get<std::string>()))
                throw RecipeError("channel '" + ch.name + "' names an unknown pattern");
            ch.sequence.push_back(p.get<std::string>());
        }
        m.channels.push_back(std::move(ch));
    }
    return m;
}

// Builds the fixed drum sounds; only the gain comes from the channel. They fall to a sustain of 0
// over a decay as long as the tone, so they are almost silent when the gate ends. The kick is a
// triangle sliding down in pitch, the others are noise. The default case serves the hat, as notes,
// rests and holds do not get here.
SynthTone DrumTone(MusicStep::Kind kind, float gain) {
    SynthTone t;
    t.voice.volume = gain;
    t.voice.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.0f};
    switch (kind) {
        case MusicStep::Kick:
            t.voice.wave = Wave::Triangle;
            t.frequency = 160;
            t.slideTo = 45;
            t.voice.envelope = Envelope{0.001f, 0.12f, 0.0f, 0.02f};
            t.length = 0.12f;
            break;
        case MusicStep::Snare:
            t.voice.wave = Wave::Noise;
            t.frequency = 6000;
            t.slideTo = 3000;
            t.voice.envelope = Envelope{0.001f, 0.11f, 0.0f, 0.02f};
            t.length = 0.11f;
            break;
        default:
            t.voice.wave = Wave::Noise;
            t.frequency = 20000;
            t.voice.envelope = Envelope{0.001f, 0.035f, 0.0f, 0.01f};
            t.length = 0.035f;
            break;
    }
    return t;
}

}  // namespace

// Reads a letter in either case, an optional '#' or 'b' and one octave digit; anything else gives
// 0. "A4" is 12 * (4 + 1) + 9 = 69, hence 440 Hz, and "Bb3" is 58, about 233 Hz. "Cb4" gives -1 +
// 60 = 59, the same as "B3", so a flat may cross the octave.
float Synth::NoteFrequency(std::string_view note) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note.size() > 3) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semi;
        ++i;
    } else if (note[i] == 'b') {
        --semi;
        ++i;
    }
    // Tests the position before reading, so "C#" stops here without looking past its end, and
    // "C44" is refused for its extra digit.
    if (i != note.size() - 1 || !std::isdigit(static_cast<unsigned char>(note[i]))) return 0;
    int octave = note[i] - '0';
    int midi = 12 * (octave + 1) + semi;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Splits the text at white space and appends one step per token to out. Bar lines are for the
// reader and take no time: "C4 - | k ." gives note, hold, kick and rest. On failure out keeps the
// steps read so far, so the caller should use it only when this returns true.
bool Synth::ParsePattern(std::string_view text, std::vector<MusicStep>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j == i) break;
        std::string_view tok = text.substr(i, j - i);
        i = j;
        if (tok == "|") continue;
        MusicStep step;
        if (tok == "-") {
            step.kind = MusicStep::Hold;
        } else if (tok == ".") {
            step.kind = MusicStep::Rest;
        } else if (tok == "k") {
            step.kind = MusicStep::Kick;
        } else if (tok == "s") {
            step.kind = MusicStep::Snare;
        } else if (tok == "h") {
            step.kind = MusicStep::Hat;
        } else {
            step.kind = MusicStep::Note;
            step.frequency = NoteFrequency(tok);
            if (step.frequency <= 0) {
                error = "unknown step '" + std::string(tok) + "'";
                return false;
            }
        }
        if (out.size() >= 4096) {
            error = "too many steps";
            return false;
        }
        out.push_back(step);
    }
    return true;
}

AudioClipPtr Synth::Render(const SoundRecipe& recipe, const std::string& name) {
    std::vector<float> buf;
    for (const SynthTone& t : recipe.layers) {
        // A slide divides by the frequency, so a tone without a positive one is left out.
        if (t.frequency <= 0) continue;
        AddTone(buf, t, static_cast<size_t>(t.delay * kSampleRate), 0, recipe.volume);
    }
    // A recipe that adds no sound still gives a clip, of one silent sample.
    if (buf.empty()) buf.assign(1, 0.0f);
    Clamp(buf);
    return AudioClip::Create(name, std::move(buf), kSampleRate);
}

// Lays each channel's patterns end to end, gathers notes and drums as events, and adds each event
// at its place in the song. The longest channel sets the length; a shorter one is silent after its
// last step and does not repeat.
AudioClipPtr Synth::Render(const MusicRecipe& recipe, const std::string& name) {
    // At tempo 120 with 4 steps per beat, a step lasts 60 / 120 / 4 = 0.125 s.
    const double stepSeconds = 60.0 / recipe.tempo / recipe.stepsPerBeat;
    struct Event {
        size_t step;
        size_t steps;
        MusicStep note;
    };
    size_t songSteps = 0;
    std::vector<std::vector<Event>> perChannel;
    for (const MusicChannel& ch : recipe.channels) {
        std::vector<MusicStep> steps;
        for (const std::string& p : ch.sequence) {
            auto it = recipe.patterns.find(p);
            if (it != recipe.patterns.end())
                steps.insert(steps.end(), it->second.begin(), it->second.end());
        }
        std::vector<Event> events;
        for (size_t s = 0; s < steps.size(); ++s) {
            if (steps[s].kind == MusicStep::Hold) {
                // A hold lengthens the event just before it: "C4 - - ." is one note of 3 steps. At
                // the start of the song or after a rest there is nothing to lengthen, and the hold
                // acts as a rest.
                if (!events.empty() && events.back().step + events.back().steps == s)
                    ++events.back().steps;
                continue;
            }
            if (steps[s].kind != MusicStep::Rest) events.push_back({s, 1, steps[s]});
        }
        songSteps = std::max(songSteps, steps.size());
        // Stored even when empty, so that the index matches recipe.channels in the loop below.
        perChannel.push_back(std::move(events));
    }
    // Checked before the song buffer is allocated, so an overlong sequence costs no memory for
    // samples.
    if (songSteps * stepSeconds > kMaxMusicSeconds) {
        Log::Error("Audio: music '" + name + "' is longer than " +
                   std::to_string(static_cast<int>(kMaxMusicSeconds)) + " s");
        return nullptr;
    }
    // At least one sample, because the wrapping below takes a remainder by this number.
    const size_t songSamples =
        std::max<size_t>(1, static_cast<size_t>(songSteps * stepSeconds * kSampleRate));
    std::vector<float> buf(songSamples, 0.0f);
    for (size_t c = 0; c < recipe.channels.size(); ++c) {
        const auto& events = perChannel[c];
        for (size_t e = 0; e < events.size(); ++e) {
            const Event& ev = events[e];
            SynthTone tone;
            if (ev.note.kind == MusicStep::Note) {
                tone.voice = recipe.channels[c].voice;
                tone.frequency = ev.note.frequency;
                tone.length = static_cast<float>(ev.steps * stepSeconds);
            } else {
                tone = DrumTone(ev.note.kind, recipe.channels[c].voice.volume);
            }
            // Worked out from the step number each time, so rounding does not add up over the
            // song.
            size_t start = static_cast<size_t>(ev.step * stepSeconds * kSampleRate);
            // Each channel is one voice: the next note cuts this one's tail.
            size_t limit = 0;
            // The next event may lie beyond rests, in which case a release may ring on through
            // them until that event starts.
            if (e + 1 < events.size())
                limit = static_cast<size_t>(events[e + 1].step * stepSeconds * kSampleRate) - start;
            else if (recipe.loop && !events.empty() && events.front().step == 0)
                limit = songSamples - start;  // the tail would wrap onto the first note
            AddTone(buf, tone, start, limit, recipe.volume);
        }
    }
    if (buf.size() > songSamples) {
        // In a loop the sound beyond the end is added to the start, as it would be heard on the
        // next pass: with 1000 samples, those at 1000 to 1199 land on 0 to 199. The remainder
        // covers a tail longer than the song. Music that does not loop keeps its tail and becomes
        // a little longer.
        if (recipe.loop) {
            for (size_t i = songSamples; i < buf.size(); ++i)
                buf[(i - songSamples) % songSamples] += buf[i];
            buf.resize(songSamples);
        }
    }
    Clamp(buf);
    return AudioClip::Create(name, std::move(buf), kSampleRate);
}

AudioClipPtr Synth::FromJson(std::string_view text, const std::string& name) {
    try {
        // With exceptions turned off, broken JSON comes back as a discarded value, so it gets the
        // short message below instead of the parser's own.
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw RecipeError("not a JSON object");
        std::string kind = "sound";
        if (j.contains("kind")) {
            if (!j.at("kind").is_string())
                throw RecipeError("'kind' must be \"sound\" or \"music\"");
            kind = j.at("kind").get<std::string>();
        }
        if (kind == "sound") return Render(SoundOf(j), name);
        if (kind == "music") return Render(MusicOf(j), name);
        throw RecipeError("unknown kind '" + kind + "'");
    } catch (const std::exception& e) {
        Log::Error("Audio: bad recipe '" + name + "': " + e.what());
        return nullptr;
    }
}

}  // namespace engine
