#pragma once
// The run's score keeping lives in a later library than the enemies, so a kill reaches it
// through these slots, which the run fills once per process. An empty slot does nothing.
#include <functional>

#include "engine/core/Math.h"

namespace velkor {

struct KillRewards {
    static KillRewards& Instance() {
        static KillRewards rewards;
        return rewards;
    }
    void Clear() { *this = KillRewards{}; }

    // The kill's score, doubled in hardcore by the score keeper.
    std::function<void(int score)> addScoreEnemy;
    // The pop-up over the killed enemy (world position).
    std::function<void(int score, engine::Vector3 position)> showEnemyKilledScore;

    void AddScoreEnemy(int score) const {
        if (addScoreEnemy) addScoreEnemy(score);
    }
    void ShowEnemyKilledScore(int score, engine::Vector3 position) const {
        if (showEnemyKilledScore) showEnemyKilledScore(score, position);
    }
};

}  // namespace velkor
