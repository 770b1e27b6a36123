#pragma once
// The dead menu's counting, apart from the objects it moves: the straight fill of the stage-1
// numbers and the mission bars, and the experience count, which fills what was left of the old
// level first and then the new one. Every step is defined for every input: a zero length, a start
// at 0 experience or a level-up that leaves nothing over give whole bars, never NaN.
namespace velkor {

// a + (b - a) * f with f clamped to 0..1.
float CountLerp(float a, float b, float f);

// A bar's length (0..1) for `value` of `full`; a target of 0 or less reads as full.
float BarLength(float value, float full);

// The level rose during the run: the experience after it is below the experience before.
constexpr bool LevelRose(int xpStore, int currentXp) {
    return currentXp < xpStore;
}

// Experience gained in the run: across a level-up, the rest of the old level plus the new one.
int XpGained(int xpStore, int currentXp, int xpToLevelUp);

// Seconds the experience count takes: one per whole `perSecond` points gained.
float XpCountSeconds(int gained, int perSecond);

// The experience shown on the bar while it counts. Names follow the dead menu's fields.
struct XpCount {
    float lvlCountProgress = 0;  // experience shown
    int lvlCountProgressSwitch = 0;  // 0 filling the old level, 1 the new one
    float countingProgress = 0;
    float tempProgress = 0;
    float tempProgressLater = 0;
    float progressAdjustment = 0;
    bool inNewLevel = false;

    // One step at progress p (elapsed / length, below 1). True on the first step in the new
    // level, when the level number's animation starts.
    bool Advance(float p, int xpStore, int currentXp, int xpToLevelUp);
};

}  // namespace velkor
