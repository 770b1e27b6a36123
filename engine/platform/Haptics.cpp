/*
 * Turns a haptic cue into a list of timed rumble pulses and plays it over several frames on real
 * time. Play records the cue, loads its pattern into pending_ and calls EndOfFrame at once, so the
 * first pulse goes out in the same call; later EndOfFrame calls send the rest as nextAt_ comes
 * due. Pulses leave through the RumbleOutput in output_, and when that is null or unavailable the
 * pattern still runs out on the clock without being felt.
 */
#include "engine/platform/Haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"


namespace engine {

namespace {

constexpr size_t kMaxRecorded = 256;

class SdlRumble : public RumbleOutput {
  public:
    ~SdlRumble() override {
        if (pad_) SDL_GameControllerClose(pad_);
    }
    bool Available() override { return Pad() != nullptr; }
    void Rumble(const RumblePulse& p) override {
        SDL_GameController* pad = Pad();
        if (!pad) return;
        auto motor = [](float v) {
            // Clamping first keeps a strength outside 0..1 from overflowing the 16-bit conversion:
            // 1 gives 0xffff, 0.5 gives 32767.
            return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xffff);
        };
        SDL_GameControllerRumble(pad, motor(p.low), motor(p.high),
                                 static_cast<Uint32>(std::max(0.0f, p.seconds) * 1000));
    }

  private:
    // The first controller that can rumble; looked up again after it goes away.
    SDL_GameController* Pad() {
        // Headless runs never start the controller subsystem, so they only record.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
        // The open controller is reused while it reports rumble. Otherwise it is closed before the
        // scan, so at most one stays open.
        if (pad_ && SDL_GameControllerHasRumble(pad_)) return pad_;
        if (pad_) SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c)) {
                pad_ = c;
                break;
            }
            if (c) SDL_GameControllerClose(c);
        }
        return pad_;
    }
    SDL_GameController* pad_ = nullptr;
};

double Now() {
    // With no Runtime the time stays at 0, so Play still sends the first pulse, but the ones after
    // it do not come due.
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->time().realtime : 0.0;
}

}  // namespace

const char* HapticCueName(HapticCue cue) {
    switch (cue) {
        case HapticCue::LightImpact:
            return "light";
        case HapticCue::MediumImpact:
            return "medium";
        case HapticCue::HeavyImpact:
            return "heavy";
        case HapticCue::Selection:
            return "selection";
        case HapticCue::Failure:
            return "failure";
    }
    return "?";
}

Haptics::Haptics() : output_(std::make_unique<SdlRumble>()) {}
Haptics::~Haptics() = default;

std::vector<RumblePulse> Haptics::PatternOf(HapticCue cue) {
    switch (cue) {
        case HapticCue::LightImpact:
            return {{0.15f, 0.35f, 0.03f}};
        case HapticCue::MediumImpact:
            return {{0.4f, 0.6f, 0.045f}};
        case HapticCue::HeavyImpact:
            return {{0.85f, 1.0f, 0.07f}};
        case HapticCue::Selection:
            return {{0.0f, 0.25f, 0.015f}};
        // Three falling knocks, felt as "no".
        case HapticCue::Failure:
            return {{0.7f, 0.9f, 0.06f},
                    {0, 0, 0.06f},
                    {0.6f, 0.8f, 0.06f},
                    {0, 0, 0.06f},
                    {0.9f, 1.0f, 0.1f}};
    }
    return {};
}

void Haptics::Play(HapticCue cue) {
    recorded_.push_back({cue, Now()});
    if (recorded_.size() > kMaxRecorded) recorded_.pop_front();
    // A new cue replaces whatever pattern is still running, as a phone's engine does.
    pending_ = PatternOf(cue);
    // Reversed so that the next pulse is at the back, where EndOfFrame can pop it without shifting
    // the others.
    std::reverse(pending_.begin(), pending_.end());
    nextAt_ = Now();
    EndOfFrame();
}

void Haptics::EndOfFrame() {
    double now = Now();
    // One long frame may send several pulses. nextAt_ grows by each pulse's length, not from now,
    // so late frames do not stretch the pattern: a failure cue started at 10.0 has pulses due at
    // 10.0, 10.06, 10.12, 10.18 and 10.24. The 1e-9 absorbs rounding in those sums.
    while (!pending_.empty() && now + 1e-9 >= nextAt_) {
        RumblePulse p = pending_.back();
        pending_.pop_back();
        Send(p);
        nextAt_ += p.seconds;
    }
}

void Haptics::Send(const RumblePulse& p) {
    if (output_ && output_->Available()) output_->Rumble(p);
}

bool Haptics::supported() {
    return output_ && output_->Available();
}

void Haptics::SetOutput(std::unique_ptr<RumbleOutput> output) {
    output_ = std::move(output);
}

}  // namespace engine
