#pragma once
// The games-service registration: the 24 Android ids by slot, the achievements' titles (the log
// lines use them) and Game Center ids, and the nine boards. The Android ids, the friend-rescue
// achievement's title and its Game Center id are ours: the service is registered with them.
#include <array>
#include <cstdint>
#include <limits>

namespace velkor::games {

// Slot n is kAndroidIds[n - 1].
inline constexpr std::array<const char*, 24> kAndroidIds{
    "velkor_board_topscoresnormal",        // 1
    "velkor_board_topscoreshardcore",      // 2
    "velkor_board_topscoresrage",          // 3
    "velkor_ach_goodstart",                // 4
    "velkor_ach_friendinneed",             // 5
    "velkor_ach_hot10",                    // 6
    "velkor_ach_stopbuddytime",            // 7
    "velkor_ach_thefloorislava",           // 8
    "velkor_ach_80sfashion",               // 9
    "velkor_ach_ruletheworld",             // 10
    "velkor_ach_goodtobetheking",          // 11
    "velkor_ach_marathon",                 // 12
    "velkor_ach_voodooknight",             // 13
    "velkor_ach_statsnerd",                // 14
    "velkor_ach_workout",                  // 15
    "velkor_ach_theexterminator",          // 16
    "velkor_ach_obsessed",                 // 17
    "velkor_ach_eyeofthetiger",            // 18
    "velkor_board_distancenormal",         // 19
    "velkor_board_distancehardcore",       // 20
    "velkor_board_distancerage",           // 21
    "velkor_board_enemiesnormal",          // 22
    "velkor_board_enemieshardcore",        // 23
    "velkor_board_enemiesrage",            // 24
};

constexpr const char* AndroidId(int slot) {
    return slot >= 1 && slot <= static_cast<int>(kAndroidIds.size()) ? kAndroidIds[slot - 1] : "";
}

// In the order UpdateAchievements tests them.
enum class Achievement : int {
    GoodStart,
    FriendRescue,
    Ver10,
    ViruvTime,
    FloorIsLava,
    Fashion80s,
    OneUpgrade,
    AllUpgrades,
    Marathon,
    VooDooKnight,
    StatsNerd,
    Workout,
    Exterminator,
    Obsessed,
    EyeOfTheTiger,
};

struct AchievementInfo {
    const char* title;
    int slot;
    const char* iosId;
};

inline constexpr std::array<AchievementInfo, 15> kAchievements{{
    {"Good Start", 4, "goodstart"},
    {"Friend in Need", 5, "friendinneed"},  // title and Game Center id ours
    {"Ver 10", 6, "hot10"},
    {"Stop! Viruv Time!", 7, "stopbuddytime"},
    {"The Floor Is Lava", 8, "thefloorislava"},
    {"80's fashion", 9, "80sfashion"},
    {"Everybody Wants to Rule the World", 10, "everybodywantstoruletheworld"},
    {"It's Good to Be the King", 11, "itsgoodtobetheking"},
    {"Velkor Marathon", 12, "velkormarathon"},
    {"Voo Doo Knight", 13, "voodooknight"},
    {"Stats Nerd", 14, "statsnerd"},
    {"Workout", 15, "workout"},
    {"The Exterminator", 16, "theexterminator"},
    {"Obsessed", 17, "obsessed"},
    {"Eye of the Tiger", 18, "eyeofthetiger"},
}};

constexpr const AchievementInfo& Info(Achievement a) {
    return kAchievements[static_cast<int>(a)];
}

struct BoardInfo {
    int slot;
    const char* iosId;
};
struct ModeBoards {
    BoardInfo score, distance, enemies;
};

// By mode: normal, hardcore, rage.
inline constexpr std::array<ModeBoards, 3> kBoards{{
    {{1, "topscoresnormal"}, {19, "onerundistancenormal"}, {22, "enemieskilledinonerunnormal"}},
    {{2, "topscoreshardcore"},
     {20, "onerundistancehardcore"},
     {23, "enemieskilledinonerunhardcore"}},
    {{3, "topscoresrage"}, {21, "onerundistancerage"}, {24, "enemieskilledinonerunrage"}},
}};

// The values every board is registered to take.
inline constexpr int64_t kBoardMin = 0;
inline constexpr int64_t kBoardMax = std::numeric_limits<int64_t>::max();

}  // namespace velkor::games
