/*
 * Keeps the mission data as compile-time constants and hands it out as two read-only views, one
 * over the mission rows and one over the statistic codes. A row ties a target quantity to one
 * code, so the two arrays meet only through the spelling of that code: the 44 codes the rows use
 * are the same 44 as in the second array. The ids are checked while compiling, which lets a row be
 * found from its id without a search. Nothing is built or changed at run time, so neither function
 * needs another call before it.
 */
#include "game/progression/QuestTable.h"

#include <cstddef>
#include <iterator>

namespace velkor {
namespace {

// Marks a target that one report has to reach by itself, as in mission 5, where a run must score
// 5,000. It also suits codes whose report is already a total or a rate, which must not be added
// up. Missions 57 and 104 use it for lifetimescore: reports of 2,000,000 and then 2,100,000 would
// add up to 4,100,000 and pass the 3,000,000 target too early. Missions 34, 62 and 98 use it for
// accuracy, since runs of 50 and 30 percent do not make 80.
constexpr bool kOneRun = true;
// Marks a target that reports from several runs add up to, as in mission 17, where scores of
// 40,000 and 35,000 together make 75,000. A code that reports 1 per run needs this flag for a
// target above 1: mission 3 takes two runs, mission 42 ten hardcore runs. The same code can appear
// under both flags, as pixel does in mission 4 (100 in one run) and mission 74 (20,000 over time),
// so the code alone does not tell how a row counts.
constexpr bool kCumulative = false;

// clang-format off
constexpr QuestRow kRows[] = {
//   id  title                                               code                   quantity  one run
    {  1, "COMPLETE TUTORIAL",                                "distance",                  1, kCumulative},
    {  2, "KILL 5 ENEMIES",                                   "enemy",                     5, kCumulative},
    {  3, "PLAY 2 GAMES",                                     "timesplayed",               2, kCumulative},
    {  4, "COLLECT 100 PIXELS IN ONE RUN",                    "pixel",                   100, kOneRun},
    {  5, "SCORE 5,000 POINTS IN A RUN",                      "score",                  5000, kOneRun},
    {  6, "SHOOT 35 FLOPPIES",                                "shot",                     35, kCumulative},
    {  7, "COLLECT 5 POWERUPS",                               "powerup",                   5, kCumulative},
    {  8, "KILL 40 ENEMIES",                                  "enemy",                    40, kCumulative},
    {  9, "MEET NIGHT DRIVER",                                "kitt",                      1, kOneRun},
    { 10, "DASH 20 TIMES",                                    "dash",                     20, kCumulative},
    { 11, "VISIT VIRUV'S PARALLEL UNIVERSE",                  "bonus",                     1, kOneRun},
    { 12, "RUN 400 METERS WITHOUT COLLECTING POWERUPS",       "nopowerupdistance",       400, kOneRun},
    { 13, "USE FRIENDS' POWERS",                              "frienduse",                 1, kOneRun},
    { 14, "KILL 50 CINDYS",                                   "zeded",                    50, kCumulative},
    { 15, "START LAVA FLOOR 5 TIMES",                         "lavafloorstart",            5, kCumulative},
    { 16, "SAVE 8 FRIENDS",                                   "friendsave",                8, kCumulative},
    { 17, "ACCUMULATE 75,000 SCORE",                          "score",                 75000, kCumulative},
    { 18, "COLLECT 2 POWERUPS IN ONE RUN",                    "powerup",                   2, kOneRun},
    { 19, "KILL 10 ENEMIES WITH FRIENDS",                     "killswithfriends",         10, kCumulative},
    { 20, "KILL 3 HAMMERS IN ONE RUN",                        "hammer",                    3, kOneRun},
    { 21, "JUMP 250 TIMES",                                   "jump",                    250, kCumulative},
    { 22, "RUN 5,000 METERS",                                 "distance",               5000, kCumulative},
    { 23, "PLAY 1 HARDCORE GAME",                             "hardcoretimesplayed",       1, kOneRun},
    { 24, "SAVE BEN 5 TIMES",                                 "bensave",                   5, kCumulative},
    { 25, "USE FRIENDS' POWERS 10 TIMES",                     "frienduse",                10, kCumulative},
    { 26, "KILL 6 HACKS",                                     "hack",                      6, kCumulative},
    { 27, "ACCUMULATE 55,000 SCORE IN HARDCORE",              "scorehardcore",         55000, kCumulative},
    { 28, "COLLECT 2 VIRUV SHIELDS ON ONE RUN",               "shield",                    2, kOneRun},
    { 29, "RUN 400 METERS WITHOUT KILLING ANYONE",            "nokilldistance",          400, kOneRun},
    { 30, "SHOOT 20 TIMES IN ONE RUN",                        "shot",                     20, kOneRun},
    { 31, "ACCUMULATE 5,000 PIXELS IN HARDCORE",              "pixelhardcore",          5000, kCumulative},
    { 32, "KILL 1 BIKEY MIKE",                                "mike",                      1, kOneRun},
    { 33, "KILL 18 ENEMIES IN ONE RUN",                       "enemy",                    18, kOneRun},
    { 34, "ACHIEVE ACCURACY OF 80% IN ONE RUN",               "accuracy",                 80, kOneRun},
    { 35, "RUN 5,000 METERS IN HARDCORE",                     "distancehardcore",       5000, kCumulative},
    { 36, "SAVE DARRYL 5 TIMES",                              "mikeysave",                 5, kCumulative},
    { 37, "COLLECT 300 PIXELS IN ONE RUN",                    "pixel",                   300, kOneRun},
    { 38, "FREEZE ENEMIES TWICE IN ONE RUN",                  "freeze",                    2, kOneRun},
    { 39, "MEET NIGHT DRIVER 12 TIMES",                       "kitt",                     12, kCumulative},
    { 40, "SCORE 12,000 POINTS WITHOUT POWERUPS",             "nopowerupscore",        12000, kOneRun},
    { 41, "KILL 20 ENEMIES WITH DASH",                        "killswithdash",            20, kCumulative},
    { 42, "PLAY 10 HARDCORE GAMES",                           "hardcoretimesplayed",      10, kCumulative},
    { 43, "KILL 15 CYBERGHOSTS",                              "drone",                    15, kCumulative},
    { 44, "SAVE JOY 5 TIMES",                                 "joysave",                   5, kCumulative},
    { 45, "RIDE A HOVERBOARD 15 TIMES",                       "magnet",                   15, kCumulative},
    { 46, "ACCUMULATE 175,000 SCORE",                         "score",                175000, kCumulative},
    { 47, "SURVIVE 6 LAVA FLOORS",                            "lavafloorend",              6, kCumulative},
    { 48, "LET NIGHT DRIVER KILL 20 ENEMIES",                 "killswithkitt",            20, kCumulative},
    { 49, "KILL 8 EVIL KEVINS",                               "middrone",                  8, kCumulative},
    { 50, "SCORE 28,000 IN ONE RUN IN HARDCORE",              "scorehardcore",         28000, kOneRun},
    { 51, "USE BEN'S POWERS 5 TIMES",                         "benuse",                    5, kCumulative},
    { 52, "COLLECT 3 POWERUPS IN ONE RUN",                    "powerup",                   3, kOneRun},
    { 53, "COLLECT 666 PIXELS IN ONE RUN IN HARDCORE",        "pixelhardcore",           666, kOneRun},
    { 54, "VISIT VIRUV'S PARALLEL UNIVERSE 15 TIMES",         "bonus",                    15, kCumulative},
    { 55, "GET TRIPLE FLOPPIES 15 TIMES",                     "triple",                   15, kCumulative},
    { 56, "DESTROY 1 PRISM",                                  "superdrone",                1, kOneRun},
    { 57, "GET A LIFETIME SCORE OF 3,000,000 POINTS",         "lifetimescore",       3000000, kOneRun},
    { 58, "SCORE 30,000 IN ONE RUN IN NORMAL MODE",           "score",                 30000, kOneRun},
    { 59, "SCORE 18,000 POINTS WITHOUT POWERUPS",             "nopowerupscore",        18000, kOneRun},
    { 60, "RUN 1400 METERS IN ONE RUN",                       "distance",               1400, kOneRun},
    { 61, "USE MIKEY'S POWERS 2 TIMES IN ONE RUN",            "mikeyuse",                  2, kOneRun},
    { 62, "ACHIEVE AN ACCURACY OF 90% IN ONE RUN",            "accuracy",                 90, kOneRun},
    { 63, "KILL 500 ENEMIES",                                 "enemy",                   500, kCumulative},
    { 64, "FREEZE ENEMIES 25 TIMES",                          "freeze",                   25, kCumulative},
    { 65, "KILL 80 ENEMIES WITH FRIENDS",                     "killswithfriends",         80, kCumulative},
    { 66, "DASH 120 TIMES",                                   "dash",                    120, kCumulative},
    { 67, "ACCUMULATE 275,000 SCORE",                         "score",                275000, kCumulative},
    { 68, "KILL 25 CINDYS IN ONE RUN",                        "zeded",                    25, kOneRun},
    { 69, "RUN 800 METERS IN ONE RUN IN HARDCORE",            "distancehardcore",        800, kOneRun},
    { 70, "START 2 LAVA FLOORS IN ONE RUN",                   "lavafloorstart",            2, kOneRun},
    { 71, "COLLECT 4 POWERUPS IN ONE RUN",                    "powerup",                   4, kOneRun},
    { 72, "USE JOY'S POWERS 10 TIMES",                        "joyuse",                   10, kCumulative},
    { 73, "RUN 12,000 METERS IN NORMAL MODE",                 "distance",              12000, kCumulative},
    { 74, "ACCUMULATE 20,000 PIXELS IN NORMAL MODE",          "pixel",                 20000, kCumulative},
    { 75, "COLLECT 25 VIRUV SHIELDS",                         "shield",                   25, kCumulative},
    { 76, "KILL 75 HAMMERS",                                  "hammer",                   75, kCumulative},
    { 77, "SAVE 3 FRIENDS IN ONE RUN",                        "friendsave",                3, kOneRun},
    { 78, "MEET NIGHT DRIVER TWICE IN ONE RUN",               "kitt",                      2, kOneRun},
    { 79, "RUN 1,000 METERS WITHOUT COLLECTING POWERUPS",     "nopowerupdistance",      1000, kOneRun},
    { 80, "ACCUMULATE 300,000 SCORE IN HARDCORE",             "scorehardcore",        300000, kCumulative},
    { 81, "JUMP 100 TIMES IN ONE RUN",                        "jump",                    100, kOneRun},
    { 82, "KILL 6 HACKS IN ONE RUN",                          "hack",                      6, kOneRun},
    { 83, "LET NIGHT DRIVER KILL 40 ENEMIES",                 "killswithkitt",            40, kCumulative},
    { 84, "KILL 8 ENEMIES IN ONE RUN WITH DASH",              "killswithdash",             8, kOneRun},
    { 85, "RIDE A HOVERBOARD 3 TIMES IN ONE RUN",             "magnet",                    3, kOneRun},
    { 86, "RUN 750 METERS WITHOUT KILLING ANYONE",            "nokilldistance",          750, kOneRun},
    { 87, "KILL 30 BIKEY MIKES",                              "mike",                     30, kCumulative},
    { 88, "SURVIVE 3 LAVA FLOORS IN ONE RUN",                 "lavafloorend",              3, kOneRun},
    { 89, "RUN 2,000 METERS IN ONE RUN",                      "distance",               2000, kOneRun},
    { 90, "COLLECT 1,400 PIXELS IN ONE RUN",                  "pixel",                  1400, kOneRun},
    { 91, "SCORE 24,000 POINTS WITHOUT POWERUPS",             "nopowerupscore",        24000, kOneRun},
    { 92, "COLLECT 3 TRIPLE FLOPPIES IN ONE RUN",             "triple",                    3, kOneRun},
    { 93, "KILL 3 CYBERGHOSTS IN ONE RUN",                    "drone",                     3, kOneRun},
    { 94, "RUN 1,500 METERS IN ONE RUN IN HARDCORE",          "distancehardcore",       1500, kOneRun},
    { 95, "DASH 12 TIMES IN ONE RUN",                         "dash",                     12, kOneRun},
    { 96, "COLLECT 1,800 PIXELS IN ONE RUN IN HARDCORE",      "pixelhardcore",          1800, kOneRun},
    { 97, "KILL 12 ENEMIES WITH FRIENDS' POWERS IN ONE RUN",  "killswithfriends",         12, kOneRun},
    { 98, "ACHIEVE AN ACCURACY OF 100% IN ONE RUN",           "accuracy",                100, kOneRun},
    { 99, "KILL 25 EVIL KEVINS",                              "middrone",                 25, kCumulative},
    {100, "KILL 50 ENEMIES IN ONE RUN",                       "enemy",                    50, kOneRun},
    {101, "DESTROY 3 PRISMS",                                 "superdrone",                3, kCumulative},
    {102, "SCORE 60,000 POINTS IN NORMAL MODE",               "score",                 60000, kOneRun},
    {103, "SCORE 80,000 POINTS IN HARDCORE MODE",             "scorehardcore",         80000, kOneRun},
    {104, "GET A LIFETIME SCORE OF 7,000,000 POINTS",         "lifetimescore",       7000000, kOneRun},
};

// What each code reports, for the run that just ended (distances and scores rounded).
constexpr std::string_view kCodes[] = {
    "distance",             // distance run, normal mode only
    "distancehardcore",     // distance run, hardcore mode only
    "score",                // run score, normal mode only
    "scorehardcore",        // run score, hardcore mode only
    "pixel",                // pixels collected, normal mode only
    "pixelhardcore",        // pixels collected, hardcore mode only
    "enemy",                // enemies killed
    "zeded",                // Cindys (runners) killed
    "hammer",               // Hammers (jumpers) killed
    "hack",                 // Hacks (shooters) killed
    "mike",                 // Bikey Mikes (low runners) killed
    "drone",                // Cyberghosts (flyers) killed
    "middrone",             // Evil Kevins (mid flyers) killed
    "superdrone",           // Prisms (big flyers) destroyed
    "jump",                 // jumps
    "shot",                 // shots fired
    "dash",                 // dashes
    "powerup",              // powerups collected
    "freeze",               // freeze-enemies powerups collected
    "shield",               // dog-shield powerups collected
    "magnet",               // money-magnet (hoverboard) powerups collected
    "triple",               // triple-bullet powerups collected
    "nokilldistance",       // distance run without killing an enemy
    "nopowerupdistance",    // distance run without a powerup
    "nopowerupscore",       // score made without powerups
    "lifetimescore",        // lifetime score, not a per-run count
    "timesplayed",          // 1 for every run
    "hardcoretimesplayed",  // 1 for every hardcore run
    "lavafloorstart",       // lava floors started
    "lavafloorend",         // lava floors survived
    "friendsave",           // friends saved
    "bensave",              // the rolling friend saved
    "mikeysave",            // the shooter friend saved
    "joysave",              // the shockwave friend saved
    "frienduse",            // friends' powers used
    "benuse",               // the rolling friend's power used
    "mikeyuse",             // the shooter friend's power used
    "joyuse",               // the shockwave friend's power used
    "killswithfriends",     // enemies killed with friends' powers
    "killswithkitt",        // enemies killed by the passing car
    "killswithdash",        // enemies killed with the dash
    "kitt",                 // times the passing car was met
    "accuracy",             // shooting accuracy in percent
    "bonus",                // 1 when the bonus level was started, else not reported
};
// clang-format on

constexpr bool IdsRunInOrder() {
    // The expected id comes from the index, so row 0 must hold 1 and row 103 must hold 104. One
    // comparison per row catches a gap, a duplicate and a swap alike: with id 5 entered twice, the
    // second copy sits at index 5, where 6 is expected, and the check fails there. The length is
    // taken from the array itself, so a row added at the end is covered without a count to update.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].id != static_cast<int>(i) + 1) return false;
    // Reached only when each row matched, which makes the ids unique, unbroken and starting at 1.
    // The numbering is all this proves: titles, codes, quantities and flags are not looked at, and
    // a table cut short at the end, with ids 1 to 103, would still pass.
    return true;
}
// The check runs while compiling, so a misnumbered table stops the build and costs nothing at run
// time; this needs both the helper and the rows to be constexpr. A new mission goes after the last
// row with the next id, 105 after the present 104. One inserted in the middle would need each
// later row renumbered, and those ids would then name different missions.
static_assert(IdsRunInOrder(), "mission ids must be the row index plus one");

}  // namespace

// Because of the id check above, the row of a mission is at index id - 1: mission 57 is at index
// 56. An id must lie between 1 and the size of the view before it is used this way, since indexing
// a span does not promise a range check, and id 0 would turn into a huge unsigned index. The view
// owns nothing, but the rows and the text they point to last as long as the program, so callers
// may keep it without copying.
std::span<const QuestRow> QuestTable() {
    // The array converts to a span that takes its length from the array type, so added rows reach
    // callers without a change here. The elements are const and the array's name is local to this
    // source file, so other code reads the rows through this view.
    return kRows;
}
// A row's code has to be spelled exactly like one of these, because plain text is the link between
// a mission and its statistic, and the id check does not look at it. Position carries no meaning
// for the rows, which name a code by its text. Normal and hardcore figures have separate codes, so
// mission 22 (distance) and mission 35 (distancehardcore) both ask for 5,000 meters but count
// different runs.
std::span<const std::string_view> QuestCodes() {
    // As with the rows, the view points at constant storage that lasts for the whole program, and
    // its size follows the array. A code added to the array is offered to callers at once, but no
    // mission asks for it until a row names it.
    return kCodes;
}

}  // namespace velkor
