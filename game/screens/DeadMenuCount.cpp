#include "game/screens/DeadMenuCount.h"

#include <algorithm>

namespace velkor {

float CountLerp(float a, float b, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return a + (b - a) * f;
}

float BarLength(float value, float full) {
    if (full <= 0) return 1;
    return value / full;
}

int XpGained(int xpStore, int currentXp, int xpToLevelUp) {
    long long gained = LevelRose(xpStore, currentXp)
                           ? static_cast<long long>(currentXp) + xpToLevelUp - xpStore
                           : static_cast<long long>(currentXp) - xpStore;
    return static_cast<int>(std::clamp<long long>(gained, 0, 1 << 30));
}

float XpCountSeconds(int gained, int perSecond) {
    if (perSecond <= 0 || gained <= 0) return 0;
    return static_cast<float>(gained / perSecond);
}

bool XpCount::Advance(float p, int xpStore, int currentXp, int xpToLevelUp) {
    countingProgress = p;
    float before = static_cast<float>(xpStore);
    float after = static_cast<float>(currentXp);
    float full = static_cast<float>(xpToLevelUp);
    if (currentXp > xpStore) {
        lvlCountProgress = CountLerp(before, after, p);
        return false;
    }
    if (lvlCountProgressSwitch == 0) {
        // A run that started at 0 experience has none of the old level to fill: it is full at
        // once and the count goes on in the new level.
        tempProgress = xpStore > 0 ? p * (before + after) / before : 1.0f;
        lvlCountProgress = CountLerp(before, full, tempProgress);
        if (lvlCountProgress >= full) {
            lvlCountProgress = 0;
            lvlCountProgressSwitch = 1;
            progressAdjustment = before + after > 0 ? before / (before + after) : 1.0f;
        }
    }
    if (lvlCountProgressSwitch != 1) return false;
    // With nothing left over after the level-up, the new level stays empty.
    tempProgressLater = currentXp > 0 ? (p - progressAdjustment) * (before + after) / after : 0.0f;
    lvlCountProgress = CountLerp(0, after, tempProgressLater);
    bool first = !inNewLevel;
    inNewLevel = true;
    return first;
}

}  // namespace velkor
