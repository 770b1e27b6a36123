/*
 * Builds the run's mission reports from one constant table. Each row pairs a code with a sending
 * rule and a function that supplies the amount. MissionReportsFor rejects modes that report
 * nothing, then walks the table, asks Sent about each row and calls the row's function for those
 * that pass. Small helpers turn floats and the 64-bit score into the int a report holds. A new
 * statistic takes a new row, placed where it should be sent.
 */
#include "game/run/MissionReports.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Numbers.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

using G = GlobalGameController;

// Normal and Hardcore depend on the game mode, Bonus on the run totals. Always still means mode 0
// or 1, since MissionReportsFor returns before reading the table in other modes.
enum class SentWhen { Always, Normal, Hardcore, Bonus };

// A row holds no amount itself, just the way to get it, so one constant table serves every run.
struct Row {
    const char* code;
    SentWhen when;
    // A plain function pointer: the table's lambdas capture nothing, so they convert to it and the
    // table can be constexpr. A row's lambda must therefore take what it needs from the two
    // arguments.
    int (*value)(const G&, const RunTotals&);
};

// Used for score, distances and accuracy. By the halves-to-even rule 12.5 is reported as 12 and
// 13.5 as 14.
int Rounded(float v) {
    return engine::RoundToInt32(v);
}

// The lifetime score is 64-bit; a report carries an int.
int Clamped(int64_t v) {
    // Clamp while still 64-bit, then cast: 3,000,000,000 becomes 2,147,483,647 with a 32-bit int,
    // where casting first would lose the real size. The explicit int64_t makes clamp take both int
    // limits in the score's type.
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// clang-format off
constexpr Row kRows[] = {
    {"pixel",               SentWhen::Normal,   [](const G&, const RunTotals& r) { return r.moneyCount; }},
    {"pixelhardcore",       SentWhen::Hardcore, [](const G&, const RunTotals& r) { return r.moneyCount; }},
    {"score",               SentWhen::Normal,   [](const G&, const RunTotals& r) { return Rounded(r.scoreCount); }},
    {"scorehardcore",       SentWhen::Hardcore, [](const G&, const RunTotals& r) { return Rounded(r.scoreCount); }},
    {"zeded",               SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunCindysKilled; }},
    {"hammer",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunHammersKilled; }},
    {"hack",                SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunHacksKilled; }},
    {"mike",                SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunMikesKilled; }},
    {"drone",               SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunDronesKilled; }},
    {"middrone",            SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunMidDronesKilled; }},
    {"superdrone",          SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunSuperDronesKilled; }},
    {"enemy",               SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunEnemiesKilled; }},
    {"jump",                SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunTimesJumped; }},
    {"shot",                SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunShots; }},
    {"powerup",             SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunPowerupsCollected; }},
    {"distance",            SentWhen::Normal,   [](const G&, const RunTotals& r) { return Rounded(r.distanceRan); }},
    {"distancehardcore",    SentWhen::Hardcore, [](const G&, const RunTotals& r) { return Rounded(r.distanceRan); }},
    {"freeze",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFreezeEnemiesCollected; }},
    {"shield",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunDogShieldsCollected; }},
    {"magnet",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunMoneyMagnetsCollected; }},
    {"triple",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunTripleBulletsCollected; }},
    {"nokilldistance",      SentWhen::Always,   [](const G& c, const RunTotals&) { return Rounded(c.thisRunDistanceWithoutKillingEnemies); }},
    {"nopowerupdistance",   SentWhen::Always,   [](const G& c, const RunTotals&) { return Rounded(c.thisRunDistanceWithoutPowerups); }},
    {"lifetimescore",       SentWhen::Always,   [](const G& c, const RunTotals&) { return Clamped(c.lifetimeScore); }},
    {"timesplayed",         SentWhen::Always,   [](const G&, const RunTotals&) { return 1; }},
    {"hardcoretimesplayed", SentWhen::Hardcore, [](const G&, const RunTotals&) { return 1; }},
    {"lavafloorstart",      SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunLavaFloorsStarted; }},
    {"lavafloorend",        SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunLavaFloorsSurvived; }},
    {"friendsave",          SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendsSaved; }},
    {"bensave",             SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendRunnerSaved; }},
    {"mikeysave",           SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendShooterSaved; }},
    {"joysave",             SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendShockwaveSaved; }},
    {"frienduse",           SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendsPowersUsed; }},
    {"benuse",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendRunnerPowerUsed; }},
    {"mikeyuse",            SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendShooterPowerUsed; }},
    {"joyuse",              SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunFriendShockwavePowerUsed; }},
    {"dash",                SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunTimesDashed; }},
    {"kitt",                SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunTimesMetKitt; }},
    {"accuracy",            SentWhen::Always,   [](const G&, const RunTotals& r) { return Rounded(r.shootingAccuracy); }},
    {"killswithfriends",    SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunEnemiesKilledWithFriendsPowers; }},
    {"killswithkitt",       SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunEnemiesKilledWithKitt; }},
    {"killswithdash",       SentWhen::Always,   [](const G& c, const RunTotals&) { return c.thisRunEnemiesKilledWithDash; }},
    {"nopowerupscore",      SentWhen::Always,   [](const G& c, const RunTotals&) { return Rounded(c.thisRunScoreWithoutPowerups); }},
    {"bonus",               SentWhen::Bonus,    [](const G&, const RunTotals&) { return 1; }},
};
// clang-format on

bool Sent(SentWhen when, int mode, const RunTotals& run) {
    // There is no default case, so a new SentWhen value needs its own case here; otherwise its
    // rows reach the final return and are left out.
    switch (when) {
        case SentWhen::Always:
            return true;
        case SentWhen::Normal:
            // In hardcore a moneyCount of 40 goes out as pixelhardcore 40, and the plain pixel row
            // is refused here.
            return mode == 0;
        case SentWhen::Hardcore:
            return mode == 1;
        case SentWhen::Bonus:
            // The mode plays no part, so the bonus row goes out in normal and hardcore alike once
            // the level has started.
            return run.bonusLevelStarted;
    }
    return false;
}

}  // namespace

std::vector<MissionReport> MissionReportsFor(const GlobalGameController& record,
                                             const RunTotals& run) {
    std::vector<MissionReport> reports;
    // Checked ahead of the loop because Sent accepts Always rows in any mode; without this, rage
    // would send them.
    if (record.gameMode != 0 && record.gameMode != 1) return reports;
    // Refused rows leave no gap, so a report's index differs by mode: pixelhardcore is second in
    // the table but first in a hardcore result. An Always row is sent even when its amount is 0.
    for (const Row& row : kRows)
        if (Sent(row.when, record.gameMode, run))
            reports.push_back({row.code, row.value(record, run)});
    return reports;
}

}  // namespace velkor
