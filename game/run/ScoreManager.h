#pragma once
// The run's two counts, score and pixels, and the lagging counts the HUD shows: the shown counts
// catch up only when the flying pixels and score pop-ups reach the counters. Hardcore doubles
// every addition and the score per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

namespace velkor {

// The score's tuning, authored with the scene and assigned whole by its builder.
struct ScoreManagerTuning {
    float pointsPerSecond = 10;  // doubled in hardcore
};

class ScoreManager : public engine::Component {
  public:
    // HUD texts; the hidden *String texts hold the localised labels.
    engine::Ref<engine::Text> scoreText, moneyText, scoreTextString, moneyTextString;

    float scoreCount = 0;
    float noPowerupScoreCount = 0;  // since the last powerup pick-up
    float showScoreCount = 0;
    int moneyCount = 0;
    int showMoneyCount = 0;
    ScoreManagerTuning tuning;
    bool scoreIncreasing = false;

    // What the run's score tells the screens that show it. The pickups, pop-ups and flying icons
    // of the score speak through these too, so a presenter connects in one place.
    engine::Signal<> onToggleNewHighscore;
    engine::Signal<int> onStartFlyingPixelsVfx;  // pixel kind: 0 single, 1 double, 2 triple
    engine::Signal<> onShakeScoreText;
    engine::Signal<> onShakeMoneyText;
    engine::Signal<> onFireScoreParticles;
    engine::Signal<int> onScoreParticlesFree;  // a score-particle slot (0..2) is free again

    void Start() override;
    void Update() override;

    void AddScoreCoin(int points);
    void AddShowScoreCoin(int points);
    void AddScoreEnemy(int score);
    void AddShowScoreEnemy(int score);
    void AddCoin(int money);
    void AddShowCoin(int money);

    // Zeroes the counts for a fresh run (the scene start).
    void ResetScore();
    // Play has begun: the score counts from now.
    void StartScore();

    // "<label>: <whole score>" and "<label>: <pixels>", as the HUD shows them.
    std::string ScoreLine() const;
    std::string MoneyLine() const;

    bool hardcore() const { return hardcore_; }
    bool rage() const { return rage_; }
    bool highscoreTextShown() const { return highscoreTextShown_; }

  private:
    // The mode's factor for additions: 2 in hardcore.
    int Factor() const { return hardcore_ ? 2 : 1; }
    void RefreshHud();
    void CheckNewBest();

    float pointsPerSecondHc_ = 0;
    bool highscoreTextShown_ = false;
    bool hardcore_ = false;
    bool rage_ = false;
    int frames_ = 0;
};

}  // namespace velkor
