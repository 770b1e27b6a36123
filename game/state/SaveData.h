#pragma once
// The saved record: what "/SaveData.dat" and the cloud copy hold, as one binary object stream.
// Members are listed once, in their stored order, so the struct, the writer and the reader
// cannot drift apart.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velkor {

// Saved state of one skin, keyed "skin" + id.
class SkinSaveData {
  public:
    int32_t unlocked = 0;
};

// One row of the arcade initials table.
class HighScore {
  public:
    int32_t caretLoc = 0;  // the letter being edited, -1 when none
    std::string initials;
    int32_t score = 0;
    int32_t wave = 0;
};

using QuestDict = std::map<std::string, int32_t>;
using SkinDict = std::map<std::string, std::shared_ptr<SkinSaveData>>;
using HighScores = std::vector<std::shared_ptr<HighScore>>;

// X(kind, name, optional, mapping): `Same` members copy the record field of that name both
// ways; `Special` ones are handled by hand (GlobalGameControllerSave.cpp).
#define VELKOR_SAVE_DATA_MEMBERS(X)                           \
    X(String, deviceId, true, Special)                        \
    X(Single, totalTimePlayed, true, Same)                    \
    X(Int32, currentMoney, false, Same)                       \
    X(Int32, currentXp, true, Same)                           \
    X(Int32, currentLevel, true, Same)                        \
    X(Single, highScore, false, Same)                         \
    X(Single, hcHighScore, true, Same)                        \
    X(Single, rmHighScore, true, Same)                        \
    X(Int32, freezeEnemiesLevel, false, Same)                 \
    X(Int32, dogShieldLevel, false, Same)                     \
    X(Int32, moneyMagnetLevel, false, Same)                   \
    X(Int32, tripleBulletsLevel, false, Same)                 \
    X(Int32, doubleCoinsBought, false, Same)                  \
    X(Int32, tripleCoinsBought, false, Same)                  \
    X(Int32, doubleCoinsLevel, false, Same)                   \
    X(Int32, tripleCoinsLevel, false, Same)                   \
    X(Boolean, floppyRestoreActive, true, Same)               \
    X(Boolean, tripleJumpActive, true, Same)                  \
    X(Boolean, fourFloppiesActive, true, Same)                \
    X(Boolean, startWithAFriendActive, true, Same)            \
    X(Boolean, spawnMoreDashActive, true, Same)               \
    X(Int32, lastUpgradesReminder, true, Same)                \
    X(Int32, lastBoostsReminder, true, Same)                  \
    X(String, eventOnLastLaunch, true, Special)               \
    X(Int32, gameMode, true, Same)                            \
    X(Int32, gameLevel, true, Same)                           \
    X(Boolean, cheatTutorialShown, true, Same)                \
    X(Boolean, showRateGamePrompt, true, Same)                \
    X(Int32, tutorialPassed, true, Same)                      \
    X(Int32, timesPlayed, false, Same)                        \
    X(Int32, hcTimesPlayed, true, Same)                       \
    X(Int32, rmTimesPlayed, true, Same)                       \
    X(Single, lifetimeScore, false, Special)                  \
    X(Int64, newLifetimeScore, true, Special)                 \
    X(Single, totalDistanceRan, false, Same)                  \
    X(Single, totalPixelsCollected, false, Same)              \
    X(Int32, totalPowerupsCollected, false, Same)             \
    X(Int32, totalTimesJumped, false, Same)                   \
    X(Int32, totalTimesDashed, true, Same)                    \
    X(Int32, totalShots, false, Same)                         \
    X(Int32, totalEnemyHits, false, Same)                     \
    X(Int32, totalEnemiesKilled, false, Same)                 \
    X(Int32, totalCindysKilled, false, Same)                  \
    X(Int32, totalHammersKilled, false, Same)                 \
    X(Int32, totalHacksKilled, false, Same)                   \
    X(Int32, totalDronesKilled, false, Same)                  \
    X(Int32, totalMidDronesKilled, true, Same)                \
    X(Int32, totalSuperDronesKilled, false, Same)             \
    X(Int32, totalMikesKilled, false, Same)                   \
    X(Int32, totalFreezeEnemiesCollected, false, Same)        \
    X(Int32, totalDogShieldsCollected, false, Same)           \
    X(Int32, totalMoneyMagnetsCollected, false, Same)         \
    X(Int32, totalTripleBulletsCollected, false, Same)        \
    X(Single, maxDistanceWithoutKillingEnemies, false, Same)  \
    X(Single, maxDistanceWithoutPixels, false, Same)          \
    X(Single, maxDistanceWithoutPowerups, false, Same)        \
    X(Int32, timesReachedBonusLevel, false, Same)             \
    X(Int32, timesMetKitt, true, Same)                        \
    X(Single, maxRunDistance, true, Same)                     \
    X(Single, hcMaxRunDistance, true, Same)                   \
    X(Single, lastRunDistance, true, Same)                    \
    X(Single, hcLastRunDistance, true, Same)                  \
    X(Single, rmLastRunDistance, true, Same)                  \
    X(Int32, totalLavaFloorsStarted, true, Same)              \
    X(Int32, totalLavaFloorsSurvived, true, Same)             \
    X(Int32, totalFriendsSaved, true, Same)                   \
    X(Int32, totalFriendShockwaveSaved, true, Same)           \
    X(Int32, totalFriendShooterSaved, true, Same)             \
    X(Int32, totalFriendRunnerSaved, true, Same)              \
    X(Int32, totalFriendsPowersUsed, true, Same)              \
    X(Int32, totalFriendShockwavePowerUsed, true, Same)       \
    X(Int32, totalFriendShooterPowerUsed, true, Same)         \
    X(Int32, totalFriendRunnerPowerUsed, true, Same)          \
    X(Int32, timesCheckedStats, true, Same)                   \
    X(Int32, totalEnemiesKilledWithFriendsPowers, true, Same) \
    X(Int32, totalEnemiesKilledWithKitt, true, Same)          \
    X(Int32, totalEnemiesKilledWithDash, true, Same)          \
    X(QuestDict, questData, true, Special)                    \
    X(Int32, questsDone, true, Special)                       \
    X(SkinDict, skinData, true, Special)                      \
    X(Int32, currentPlayerSkinId, true, Special)              \
    X(Int32, currentDogSkinId, true, Special)                 \
    X(Int32, lastUsedPlayerSkinId, true, Special)             \
    X(Int32, lastUsedDogSkinId, true, Special)                \
    X(HighScores, darorevizavHighScores, true, Special)

class SaveData {
  public:
    using String = std::string;
    using Single = float;
    using Int32 = int32_t;
    using Int64 = int64_t;
    using Boolean = bool;
    using QuestDict = velkor::QuestDict;
    using SkinDict = velkor::SkinDict;
    using HighScores = velkor::HighScores;

#define VELKOR_DECLARE_MEMBER(kind, name, optional, mapping) kind name{};
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_DECLARE_MEMBER)
#undef VELKOR_DECLARE_MEMBER

    static constexpr int kMemberCount = 85;
    // The code library our classes are recorded under.
    static constexpr const char* kLibrary =
        "Velkor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The stream bytes; empty when the writer refused the graph (logged). Written by the typed
    // codec (SaveCodec.h), byte for byte what the generic writer makes (ToBytesGeneric).
    std::vector<uint8_t> ToBytes() const;
    std::vector<uint8_t> ToBytesGeneric() const;
    // Nullopt for anything that is not a whole SaveData stream: bad bytes, another root class, a
    // member of the wrong type or a required member missing. Unknown members are passed over and
    // bytes after the end record are ignored. `why` gets the reason. A stream in the typed
    // codec's own layout is read by it; any other goes through the generic hardened reader
    // (FromBytesGeneric), with the same result either way.
    static std::optional<SaveData> FromBytes(std::span<const uint8_t> bytes,
                                             std::string* why = nullptr);
    static std::optional<SaveData> FromBytesGeneric(std::span<const uint8_t> bytes,
                                                    std::string* why = nullptr);
};

}  // namespace velkor
