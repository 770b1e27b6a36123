// The handler's achievement and board reports.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalGamesService.h"
#include "game/progression/QuestManager.h"
#include "game/services/GPGHandler.h"
#include "game/services/GamesServiceIds.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"

namespace velkor {

using engine::Log;
using games::Achievement;

namespace {

const char* TrueFalse(bool ok) {
    return ok ? "True" : "False";
}

// Full progress; the service's answer is only logged, and a failure is sent again next time.
void Report(Achievement a) {
    const games::AchievementInfo& info = games::Info(a);
    // The callback keeps its own copy of the title, because the answer may come after this
    // function has returned.
    std::string title = info.title;
    engine::Games().ReportProgress(games::AndroidId(info.slot), 100.0, [title](bool ok) {
        Log::Info("(Velkor) " + title + " Unlock: " + TrueFalse(ok));
    });
}

void ReportIf(bool holds, Achievement a) {
    if (holds) Report(a);
}

// The two counts read 0 while their services are not there.
int CompletedMissions() {
    QuestManager* q = QuestManager::instance.get();
    return q ? static_cast<int>(q->completedQuests.size()) : 0;
}
int UnlockedSkins() {
    SkinService* s = SkinService::current.get();
    return s ? s->unlockedSkinCount() : 0;
}

// The record to test, when signed in and there is one.
GlobalGameController* Testable(const GPGHandler& h) {
    // Being signed out is an ordinary state and ends the test silently; a missing record is
    // logged. Callers take null as the sign to report nothing.
    if (!h.isAuthenticated()) return nullptr;
    GlobalGameController* c = Record();
    if (!c) Log::Warning("No game record: achievements not tested");
    return c;
}

// The value a board takes: rounded to the nearest integer (halves to even) and held to the
// board's range; none for a value that is no number.
std::optional<int64_t> BoardValue(float value, const char* what) {
    // Tested before the conversion, since NaN and the infinities have no integer value to round
    // to.
    if (!std::isfinite(value)) {
        Log::Warning(std::string("(Velkor) ") + what + " is not a finite number (" +
                     std::to_string(value) + "): not sent to its board");
        return std::nullopt;
    }
    // For example 12.5 goes out as 12, while -3.2 rounds to -3 and is then raised to the board's
    // minimum of 0.
    return std::clamp(GlobalGameController::ConvertToInt64(value), games::kBoardMin,
                      games::kBoardMax);
}

void SendScore(int64_t value, const games::BoardInfo& board, const char* what) {
    // The text is built now and captured by value, so the late answer does not depend on the
    // caller's pointer.
    std::string line = std::string("(Velkor) ") + what + " leaderboard update success: ";
    engine::Games().ReportScore(value, games::AndroidId(board.slot),
                                [line](bool ok) { Log::Info(line + TrueFalse(ok)); });
}

}  // namespace

// Tests the whole list in one pass. The helpers called from here check sign-in and record again
// because they are public and can also be called alone; with no record this method returns first,
// so the warning is logged once.
void GPGHandler::UpdateAchievements() {
    GlobalGameController* c = Testable(*this);
    if (!c) return;
    ReportIf(c->timesPlayed >= 1, Achievement::GoodStart);
    ReportIf(c->totalFriendsSaved >= 1, Achievement::FriendRescue);
    ReportIf(CompletedMissions() >= 10, Achievement::Ver10);
    ReportIf(c->timesReachedBonusLevel >= 1, Achievement::ViruvTime);
    ReportIf(c->totalLavaFloorsSurvived >= 1, Achievement::FloorIsLava);
    AchievementSkins();
    AchievementOneUpgrade();
    AchievementAllUpgrades();
    ReportIf(c->totalDistanceRan >= 42195.0f, Achievement::Marathon);
    ReportIf(c->timesMetKitt >= 90, Achievement::VooDooKnight);
    AchievementStats();
    // Either distance is enough, so a long current run counts even while the stored best is still
    // lower.
    ReportIf(c->distance >= 1609.0f || c->maxRunDistance >= 1609.0f, Achievement::Workout);
    ReportIf(c->totalEnemiesKilled >= 1000, Achievement::Exterminator);
    // Summed wide: a save may hold counts near the int limit.
    const int64_t plays = int64_t{c->timesPlayed} + c->hcTimesPlayed + c->rmTimesPlayed;
    // Counts of 40, 35 and 25 qualify together. Two counts of 2,000,000,000 already exceed a
    // 32-bit int, which is why the first operand is widened before the additions.
    ReportIf(plays >= 100, Achievement::Obsessed);
    ReportIf(c->totalSuperDronesKilled >= 1, Achievement::EyeOfTheTiger);
}

void GPGHandler::AchievementSkins() {
    if (!Testable(*this)) return;
    // Without a skin service the count is 0, so the condition fails and nothing is sent.
    ReportIf(UnlockedSkins() >= 3, Achievement::Fashion80s);
}

namespace {
using Level = int GlobalGameController::*;
// Pointers to the level fields, read through the record at test time. Both upgrade achievements
// walk this one list, so a field added here also becomes a requirement for AllUpgrades.
constexpr Level kUpgradeLevels[] = {
    &GlobalGameController::freezeEnemiesLevel, &GlobalGameController::tripleBulletsLevel,
    &GlobalGameController::dogShieldLevel,     &GlobalGameController::moneyMagnetLevel,
    &GlobalGameController::doubleCoinsLevel,   &GlobalGameController::tripleCoinsLevel,
};
}  // namespace

void GPGHandler::AchievementOneUpgrade() {
    GlobalGameController* c = Testable(*this);
    if (!c) return;
    // One level of 1 among zeros is enough.
    ReportIf(std::any_of(std::begin(kUpgradeLevels), std::end(kUpgradeLevels),
                         [c](Level l) { return c->*l >= 1; }),
             Achievement::OneUpgrade);
}

void GPGHandler::AchievementAllUpgrades() {
    GlobalGameController* c = Testable(*this);
    if (!c) return;
    // Each level must equal 5: with five fields at 5 and one at 4 nothing is reported.
    ReportIf(std::all_of(std::begin(kUpgradeLevels), std::end(kUpgradeLevels),
                         [c](Level l) { return c->*l == 5; }),
             Achievement::AllUpgrades);
}

void GPGHandler::AchievementStats() {
    GlobalGameController* c = Testable(*this);
    if (!c) return;
    ReportIf(c->timesCheckedStats >= 128, Achievement::StatsNerd);
}

void GPGHandler::UpdateNormalLeaderboards(float score, float distance, int enemiesKilled) {
    // The three mode-named methods differ only in the index they pass, which selects the row of
    // games::kBoards.
    UpdateLeaderboards(0, score, distance, enemiesKilled);
}
void GPGHandler::UpdateHardcoreLeaderboards(float score, float distance, int enemiesKilled) {
    UpdateLeaderboards(1, score, distance, enemiesKilled);
}
void GPGHandler::UpdateRageLeaderboards(float score, float distance, int enemiesKilled) {
    UpdateLeaderboards(2, score, distance, enemiesKilled);
}

void GPGHandler::UpdateLeaderboards(int mode, float score, float distance, int enemiesKilled) {
    if (!isAuthenticated()) return;
    // The index is checked before use because operator[] of std::array does no bounds check. The
    // sign-in test comes first, so a signed-out call with a bad mode logs nothing.
    if (mode < 0 || mode >= static_cast<int>(games::kBoards.size())) {
        Log::Warning("No leaderboards for game mode " + std::to_string(mode));
        return;
    }
    const games::ModeBoards& boards = games::kBoards[mode];
    // A value that is no number leaves its own board alone; the others still go.
    if (auto v = BoardValue(score, "Score")) SendScore(*v, boards.score, "Score");
    if (auto v = BoardValue(distance, "Distance")) SendScore(*v, boards.distance, "Distance");
    // Kills are an int and need no finiteness test. The explicit int64_t makes clamp compare all
    // three values in one type, and a negative count goes out as 0.
    SendScore(std::clamp<int64_t>(enemiesKilled, games::kBoardMin, games::kBoardMax),
              boards.enemies, "Enemies");
}

}  // namespace velkor
