#pragma once
// The arcade's initials table: ranking, insertion, the defaults and the three-letter editor. A
// plain object each table view makes; the table itself is the record's darorevizavHighScores,
// shared by every scene, so views and editor change the same rows.
#include <memory>
#include <string>
#include <vector>

#include "game/state/SaveData.h"

namespace velkor {

class HighScoreDataManager {
  public:
    static constexpr const char* VALID_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_!$";
    static constexpr int kValidCount = 39;

    int maxScores = 10;
    std::shared_ptr<HighScore> newScore;  // the row being edited, none otherwise
    int charndx = 0;
    int validndx = kValidCount;

    // The ten defaults when there is no table or it holds no row; otherwise nothing changes.
    void Load();
    // Inserts a row (ties after) and opens it for editing; its 0-based place, or -1 when the
    // score does not make the table.
    int AddScore(const std::string& initials, int score, int wave);
    bool IsHighScore(int score) const;
    int HighScoreIndex(int score) const;
    void NewScoreNdxDir(int dir);
    void UpdateLetter(int dir);
    void NewScoreDone();
    void Save();

    // The record's table; empty when there is no record.
    HighScores& table() const;

    static HighScores DefaultTable();
    static std::shared_ptr<HighScore> MakeHighScore(const std::string& initials, int score);
    static std::string ToString(const HighScore& hs);
};

}  // namespace velkor
