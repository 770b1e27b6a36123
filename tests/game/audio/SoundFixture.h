/*
 * Replaces the controller's sources of chance and its subtitle outputs with objects a test can
 * script and read. LoadRun loads the scene, hands over the dice and the two recorders, and only
 * then runs frames, so draws made in those frames already come from the script. After that a test
 * queues draws, triggers a sound and reads the recorders or the playing sources. The dice are
 * shared with the controller, so they can be refilled at any time.
 */
#pragma once
// The real run scene with the sound controller's draws scripted and its subtitles recorded.
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Find.h"
#include "engine/platform/Settings.h"
#include "game/audio/SoundController.h"
#include "game/state/SkinService.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {

// Hands out the values it was given, then the lowest possible.
class ScriptedDice : public SoundDice {
  public:
    std::deque<int> next;
    // The upper bound is exclusive and a scripted value is pulled into range: for Range(0, 5), 9
    // gives 4 and -1 gives 0. An empty queue gives min, which as a chance draw from 0 passes any
    // chance above 0.
    int Range(int min, int max) override {
        if (next.empty()) return min;
        int v = next.front();
        next.pop_front();
        return v < min ? min : v >= max ? max - 1 : v;
    }
};

class RecordingHeroSubtitles : public HeroSubtitles {
  public:
    std::vector<std::string> said;
    // Counts how often the object was switched on, which shows whether a line restarted it.
    int enables = 0;
    void OnEnable() override { ++enables; }
    void KilledEnemy(int i) override { said.push_back("kill " + std::to_string(i)); }
    void SpottedShooter(int i) override { said.push_back("shooter " + std::to_string(i)); }
    void SpottedEnemy(int i) override { said.push_back("enemy " + std::to_string(i)); }
    void ShieldStarted() override { said.push_back("shield on"); }
    void ShieldEnded() override { said.push_back("shield off"); }
    void StartedGame(const std::string& mode) override { said.push_back("start " + mode); }
    void MetAntiZudiz() override { said.push_back("anti"); }
    void MetFriend(int i) override { said.push_back("friend " + std::to_string(i)); }
    void PowerupStarted(int i) override { said.push_back("powerup " + std::to_string(i)); }
};

class RecordingDogSubtitles : public DogSubtitles {
  public:
    int shown = 0;
    void ShowSubtitleText() override { ++shown; }
    // Hiding is ignored, so shown counts the requests for a text and not whether one is visible.
    void HideSubtitleNow() override {}
};

class SoundTest : public RunSceneTest {
  public:
    std::shared_ptr<ScriptedDice> dice = std::make_shared<ScriptedDice>();
    // Both recorders belong to the scene's objects and are null until LoadRun has run.
    RecordingHeroSubtitles* heroLines = nullptr;
    RecordingDogSubtitles* dogLines = nullptr;

    // Loads the run; the subtitles stand on the objects the controller restarts.
    void LoadRun(bool begin = true) {
        Load(false);
        SoundController& s = sc();
        s.SetDice(dice);
        heroLines =
            engine::GameObject::Create("PlayerSubtitles")->AddComponent<RecordingHeroSubtitles>();
        dogLines =
            engine::GameObject::Create("DogSubtitles")->AddComponent<RecordingDogSubtitles>();
        s.theSubtitlesController = heroLines;
        s.theDogSubtitlesController = dogLines;
        if (begin) tick(30);
    }
    // Looked up anew on each call, so it follows a reload; the result is dereferenced unchecked
    // and needs a loaded scene.
    SoundController& sc() { return *engine::FindObjectOfType<SoundController>(); }
    engine::AudioSystem& audio() { return runtime().Service<engine::AudioSystem>(); }
    static bool Playing(const engine::Ref<engine::AudioSource>& s) { return s && s->isPlaying(); }
    static int PlayingIndex(const SoundController::Sources& family) {
        for (size_t i = 0; i < family.size(); ++i)
            if (Playing(family[i])) return static_cast<int>(i);
        // No source plays. Otherwise the lowest playing index was returned, even if several play.
        return -1;
    }
    static void StopAll(const SoundController::Sources& family) {
        for (const auto& s : family)
            if (s) s->Stop();
    }
    // The mix's level over the next stretch of frames.
    double LevelOver(double seconds) {
        audio().SetCapture(true);
        runFor(seconds);
        std::vector<float> mix = audio().TakeCapture();
        audio().SetCapture(false);
        double sum = 0;
        for (float v : mix) sum += static_cast<double>(v) * v;
        // The root mean square of the samples: 0.3 and -0.4 give 0.25 / 2 = 0.125, so about 0.354.
        // An empty capture counts as silence and avoids a division by zero.
        return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
    }
};

}  // namespace velkor::test
