/*
 * Ranks scores in the arcade's initials table and edits the initials of a freshly added row. The
 * table is fetched through the game record on each use, so several managers work on the same rows
 * while keeping their own caret and letter positions. AddScore opens a row, NewScoreNdxDir and
 * UpdateLetter change it in place, and NewScoreDone closes and saves it; without an open row the
 * two editing calls do nothing.
 */
#include "game/arcade/HighScoreDataManager.h"

#include "engine/core/Log.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {
HighScores& Orphan() {
    // Without a record the views still draw something; nothing is kept.
    static HighScores none;
    return none;
}
}  // namespace

HighScores& HighScoreDataManager::table() const {
    if (GlobalGameController* c = GlobalGameController::control.get())
        return c->darorevizavHighScores;
    return Orphan();
}

std::shared_ptr<HighScore> HighScoreDataManager::MakeHighScore(const std::string& initials,
                                                               int score) {
    auto hs = std::make_shared<HighScore>();
    // -1 means no caret on the row; AddScore sets 0 to open it for editing.
    hs->caretLoc = -1;
    hs->initials = initials;
    hs->score = score;
    hs->wave = 0;
    return hs;
}

std::string HighScoreDataManager::ToString(const HighScore& hs) {
    return "Initials " + hs.initials + " | Score: " + std::to_string(hs.score) + " | Wave " +
           std::to_string(hs.wave);
}

HighScores HighScoreDataManager::DefaultTable() {
    static const std::pair<const char*, int> rows[] = {
        {"ZAP", 1200}, {"BAD", 900}, {"XXX", 750}, {"POO", 650}, {"AAA", 500},
        {"RAD", 350},  {"VHS", 250}, {"NEO", 120}, {"GIG", 90},  {"MAX", 50}};
    HighScores out;
    for (const auto& [initials, score] : rows) out.push_back(MakeHighScore(initials, score));
    return out;
}

void HighScoreDataManager::Load() {
    HighScores& t = table();
    if (t.empty()) t = DefaultTable();
}

int HighScoreDataManager::HighScoreIndex(int score) const {
    const HighScores& t = table();
    // The strict comparison puts a tie below the rows it equals: with the default table, 750 gets
    // index 3, just above 650, while 50 finds no lower row and no room, so -1.
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] && t[i]->score < score) return static_cast<int>(i);
    if (static_cast<int>(t.size()) < maxScores) return static_cast<int>(t.size());
    return -1;
}

bool HighScoreDataManager::IsHighScore(int score) const {
    // Kept as the game always had it: a short table whose rows all beat the score says no,
    // although AddScore would append.
    for (const auto& row : table())
        if (row && row->score < score) return true;
    return false;
}

int HighScoreDataManager::AddScore(const std::string& initials, int score, int wave) {
    auto hs = MakeHighScore(initials, score);
    hs->wave = wave;
    const int place = HighScoreIndex(score);
    if (place < 0) {
        newScore.reset();
        return -1;
    }
    HighScores& t = table();
    t.insert(t.begin() + place, hs);
    // newScore and the table share this one row object, so letters typed later appear in the table
    // without another insert.
    newScore = hs;
    hs->caretLoc = 0;
    charndx = 0;
    if (static_cast<int>(t.size()) > maxScores) t.resize(static_cast<size_t>(maxScores));
    Save();
    return place;
}

void HighScoreDataManager::NewScoreNdxDir(int dir) {
    if (!newScore) return;
    charndx += dir;
    if (charndx < 0) charndx = 2;
    if (charndx > 2) charndx = 0;
    newScore->caretLoc = charndx;
    validndx = 0;
}

void HighScoreDataManager::UpdateLetter(int dir) {
    if (!newScore) return;
    // validndx rests at 39, one past the last character, so a first step of 1 wraps to 'A' and a
    // first step of -1 lands on 38, the '$'.
    validndx += dir;
    if (validndx < 0) validndx = kValidCount - 1;
    if (validndx > kValidCount - 1) validndx = 0;
    std::string& s = newScore->initials;
    if (static_cast<size_t>(charndx) >= s.size()) s.resize(static_cast<size_t>(charndx) + 1, '_');
    s[static_cast<size_t>(charndx)] = VALID_CHARACTERS[validndx];
}

void HighScoreDataManager::NewScoreDone() {
    // The row stays in the table when the editor lets go of it; the caret is cleared first, while
    // newScore still reaches the row.
    if (newScore) newScore->caretLoc = -1;
    Save();
    newScore.reset();
    validndx = kValidCount;
    charndx = 0;
}

void HighScoreDataManager::Save() {
    if (GlobalGameController* c = GlobalGameController::control.get())
        c->SaveGame(false);
    else
        engine::Log::Warning("Arcade table not saved: no game record");
}

}  // namespace velkor
