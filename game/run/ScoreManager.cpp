/*
 * Keeps score and money each as a true count and a shown count, and prints the shown ones on the
 * HUD. ResetScore zeroes them and stops counting; additions are dropped until StartScore. Start
 * reads the game mode, which sets the doubling used by both the per-second score and the
 * additions. Update adds the score for time and, on every second frame, refreshes the texts and
 * looks for a new best.
 */
#include "game/run/ScoreManager.h"

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/RunParts.h"

namespace velkor {

namespace {

std::string Label(const engine::Ref<engine::Text>& t) {
    // An unset label gives an empty string, so the line still prints, as ": 0".
    return t ? t->text : std::string();
}

}  // namespace

void ScoreManager::Start() {
    GlobalGameController* c = GlobalGameController::control.get();
    int mode = c ? c->gameMode : 0;
    hardcore_ = mode == 1;
    rage_ = mode == 2;
    pointsPerSecondHc_ = 2 * tuning.pointsPerSecond;
}

void ScoreManager::Update() {
    if (scoreIncreasing) {
        float r = hardcore_ ? pointsPerSecondHc_ : tuning.pointsPerSecond;
        // Scaled by frame time so the rate does not depend on the frame rate: at 10 points per
        // second a 0.02 s frame adds 0.2, in hardcore 0.4.
        float gain = r * engine::Time::deltaTime();
        scoreCount += gain;
        // Score for time has no pop-up to wait for, so it enters the shown count at once.
        showScoreCount += gain;
        noPowerupScoreCount += gain;
    }
    // The texts every second frame: the counters need no more and the HUD redraw is not free.
    if (++frames_ >= 2) {
        frames_ = 0;
        RefreshHud();
        CheckNewBest();
    }
}

std::string ScoreManager::ScoreLine() const {
    return Label(scoreTextString) + ": " + std::to_string(engine::RoundToInt64(showScoreCount));
}

std::string ScoreManager::MoneyLine() const {
    return Label(moneyTextString) + ": " + std::to_string(showMoneyCount);
}

void ScoreManager::RefreshHud() {
    if (scoreText) scoreText->text = ScoreLine();
    if (moneyText) moneyText->text = MoneyLine();
}

void ScoreManager::CheckNewBest() {
    if (highscoreTextShown_) return;
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    // Each mode has its own best. The true score is compared with it, so the notice can come
    // before the shown score gets there.
    float best = rage_ ? c->rmHighScore : hardcore_ ? c->hcHighScore : c->highScore;
    // A mode's first run has nothing to beat.
    if (best == 0 || !(scoreCount > best)) return;
    onToggleNewHighscore.Emit();
    Sound(&GlobalSoundController::NewHighscore);
    // Limits the notice to one per run; ResetScore allows it again.
    highscoreTextShown_ = true;
}

void ScoreManager::AddScoreCoin(int points) {
    if (!scoreIncreasing) return;
    // In hardcore 50 points become 100 here, so callers pass the undoubled value.
    float v = static_cast<float>(points * Factor());
    scoreCount += v;
    noPowerupScoreCount += v;
}

void ScoreManager::AddShowScoreCoin(int points) {
    if (scoreIncreasing) showScoreCount += static_cast<float>(points * Factor());
}

void ScoreManager::AddScoreEnemy(int score) {
    AddScoreCoin(score);
}

void ScoreManager::AddShowScoreEnemy(int score) {
    AddShowScoreCoin(score);
}

void ScoreManager::AddCoin(int money) {
    if (scoreIncreasing) moneyCount += money * Factor();
}

void ScoreManager::AddShowCoin(int money) {
    if (scoreIncreasing) showMoneyCount += money * Factor();
}

void ScoreManager::ResetScore() {
    scoreCount = noPowerupScoreCount = showScoreCount = 0;
    moneyCount = showMoneyCount = 0;
    scoreIncreasing = false;
    highscoreTextShown_ = false;
}

void ScoreManager::StartScore() {
    scoreIncreasing = true;
}

// Reads and clears the streak in one step, so no points are counted in two streaks; the run's
// score is untouched.
float TakeNoPowerupScore(ScoreManager& score) {
    float v = score.noPowerupScoreCount;
    score.noPowerupScoreCount = 0;
    return v;
}

}  // namespace velkor
