// The initials table: ranking and insertion, the defaults, the editor's wrap-arounds and saves,
// and a table read from a save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/arcade/HighScoreDataManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SaveData.h"
#include "game/state/SaveWriter.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

// It stands in for the real writer and only counts calls. The counter is held by reference, so the
// fixture's field must outlive the record that owns this writer.
class CountSaves : public SaveWriter {
  public:
    explicit CountSaves(int& n) : n_(n) {}
    void Save(GlobalGameController&, bool) override { ++n_; }

  private:
    int& n_;
};

using Rows = std::vector<std::pair<std::string, int>>;

class HighScoreTableTest : public HeadlessTest {
  protected:
    GlobalGameController* record = nullptr;
    int saves = 0;

    void SetUp() override {
        HeadlessTest::SetUp();
        record = engine::GameObject::Create("Record")->AddComponent<GlobalGameController>();
        record->saveWriter = std::make_shared<CountSaves>(saves);
    }
    // The managers are built without arguments and work on this same table, so the tests can set
    // it up and read the outcome here.
    HighScores& table() { return record->darorevizavHighScores; }
    void SetTable(const Rows& rows) {
        table().clear();
        for (const auto& [i, s] : rows) table().push_back(HighScoreDataManager::MakeHighScore(i, s));
    }
    // Only initials and scores are copied out; caret position and wave are left out of these
    // comparisons and checked separately where they matter.
    Rows Read() {
        Rows out;
        for (const auto& r : table()) out.emplace_back(r->initials, r->score);
        return out;
    }
    static Rows Defaults() {
        return {{"ZAP", 1200}, {"BAD", 900}, {"XXX", 750}, {"POO", 650}, {"AAA", 500},
                {"RAD", 350},  {"VHS", 250}, {"NEO", 120}, {"GIG", 90},  {"MAX", 50}};
    }
};

TEST_F(HighScoreTableTest, DefaultsOnlyForAMissingOrEmptyTable) {
    HighScoreDataManager m;
    m.Load();
    EXPECT_EQ(Read(), Defaults());
    for (const auto& r : table()) {
        EXPECT_EQ(r->caretLoc, -1);
        EXPECT_EQ(r->wave, 0);
    }
    // Loading is tried with a fresh manager on a one-row table. The zero saves at the end show
    // that neither filling in the defaults nor keeping a table writes anything.
    SetTable({{"ABC", 7}});
    HighScoreDataManager again;
    again.Load();
    EXPECT_EQ(Read(), (Rows{{"ABC", 7}})) << "a loaded table is kept, however short";
    EXPECT_EQ(saves, 0);
}

TEST_F(HighScoreTableTest, InsertionRanksTiesAfterAndTrimsToTen) {
    struct Case {
        const char* what;
        Rows start;
        int score;
        int place;
        Rows after;
    };
    // 51 beats the last default of 50, so the new row takes index 9 and MAX drops off.
    Rows pushedOut = Defaults();
    pushedOut.back() = {"___", 51};
    Rows tie = Defaults();
    // The tied entry goes behind BAD, which also has 900, so it lands at index 2. Dropping the
    // last row brings the table back to ten.
    tie.insert(tie.begin() + 2, {"___", 900});
    tie.pop_back();
    const Case cases[] = {
        {"beats the last row of a full table", Defaults(), 51, 9, pushedOut},
        {"equal to the last row of a full table", Defaults(), 50, -1, Defaults()},
        {"ties go after", Defaults(), 900, 2, tie},
        {"short table, all higher: appended", {{"AAA", 100}, {"BBB", 80}}, 10, 2,
         {{"AAA", 100}, {"BBB", 80}, {"___", 10}}},
        {"empty table", {}, 0, 0, {{"___", 0}}},
        {"new best", {{"AAA", 100}}, 101, 0, {{"___", 101}, {"AAA", 100}}},
    };
    for (const Case& c : cases) {
        SetTable(c.start);
        saves = 0;
        HighScoreDataManager m;
        EXPECT_EQ(m.AddScore("___", c.score, 4), c.place) << c.what;
        EXPECT_EQ(Read(), c.after) << c.what;
        EXPECT_LE(table().size(), 10u) << c.what;
        if (c.place < 0) {
            EXPECT_EQ(m.newScore, nullptr) << c.what;
            EXPECT_EQ(saves, 0) << c.what;
        } else {
            ASSERT_NE(m.newScore, nullptr) << c.what;
            // Pointers are compared, not values: newScore has to be the very row in the table, or
            // the editor's changes would go to a copy and never be seen.
            EXPECT_EQ(m.newScore, table()[static_cast<size_t>(c.place)]) << c.what;
            EXPECT_EQ(m.newScore->caretLoc, 0) << c.what;
            EXPECT_EQ(m.newScore->wave, 4) << c.what;
            EXPECT_EQ(saves, 1) << c.what << ": one save per insert";
        }
    }
}

TEST_F(HighScoreTableTest, IsHighScoreAndIndexOnDefaultShortAndFullTables) {
    struct Case {
        const char* what;
        Rows start;
        int score;
        bool isHigh;
        int index;
    };
    // Ten equal rows test both sides of the limit: another 100 ranks after all of them and finds
    // no place, while 101 goes in front of them all.
    Rows full(10, {"AAA", 100});
    const Case cases[] = {
        {"default, 51", Defaults(), 51, true, 9},
        {"default, 50", Defaults(), 50, false, -1},
        {"default, top", Defaults(), 5000, true, 0},
        // Kept as the game has it: the scene asks IsHighScore, so this entry is never offered.
        {"short, all higher", {{"AAA", 100}, {"BBB", 80}}, 10, false, 2},
        {"short, better", {{"AAA", 100}, {"BBB", 80}}, 90, true, 1},
        {"full, equal", full, 100, false, -1},
        {"full, better", full, 101, true, 0},
    };
    for (const Case& c : cases) {
        SetTable(c.start);
        // Both calls only ask about a score and insert nothing, so they can run one after the
        // other on the same table.
        HighScoreDataManager m;
        EXPECT_EQ(m.IsHighScore(c.score), c.isHigh) << c.what;
        EXPECT_EQ(m.HighScoreIndex(c.score), c.index) << c.what;
    }
}

TEST_F(HighScoreTableTest, EditorWrapsBeforeAndAfterACaretMove) {
    SetTable(Defaults());
    HighScoreDataManager m;
    m.UpdateLetter(1);
    m.NewScoreNdxDir(1);
    EXPECT_EQ(Read(), Defaults()) << "nothing is edited without a new entry";
    ASSERT_EQ(m.AddScore("___", 2000, 3), 0);
    HighScore& hs = *table()[0];

    // A new entry's letter index starts at 39, one past the last character, so that the first
    // press up gives A and not B.
    m.UpdateLetter(1);  // from the alphabet's length: wraps to the first letter
    EXPECT_EQ(hs.initials, "A__");
    m.UpdateLetter(-1);  // below the first: the last
    EXPECT_EQ(hs.initials, "$__");
    m.UpdateLetter(1);
    EXPECT_EQ(hs.initials, "A__");

    m.NewScoreNdxDir(-1);  // left from the first letter goes to the last
    EXPECT_EQ(m.charndx, 2);
    EXPECT_EQ(hs.caretLoc, 2);
    m.UpdateLetter(1);  // a caret move starts the letter at index 0: up gives "B"
    EXPECT_EQ(hs.initials, "A_B");
    m.NewScoreNdxDir(1);  // right from the last goes to the first
    EXPECT_EQ(hs.caretLoc, 0);
    m.UpdateLetter(-1);  // and down gives "$", whatever the letter showed
    EXPECT_EQ(hs.initials, "$_B");
    m.NewScoreNdxDir(1);
    // The caret is on the middle letter with its index back at 0. The first press down wraps to $
    // and the second goes one further back to the exclamation mark.
    m.UpdateLetter(-1);
    m.UpdateLetter(-1);
    EXPECT_EQ(hs.initials, "$!B");
}

TEST_F(HighScoreTableTest, NewScoreDoneResetsTheEditorAndSaves) {
    SetTable(Defaults());
    HighScoreDataManager m;
    ASSERT_EQ(m.AddScore("___", 700, 2), 3);
    m.NewScoreNdxDir(1);
    // The step can be larger than one: from index 0 after the caret move, five up is F.
    m.UpdateLetter(5);
    // AddScore has already saved once, so the counter is cleared to see only what NewScoreDone
    // does.
    saves = 0;
    m.NewScoreDone();
    EXPECT_EQ(table()[3]->initials, "_F_");
    EXPECT_EQ(table()[3]->caretLoc, -1);
    EXPECT_EQ(m.newScore, nullptr);
    EXPECT_EQ(m.charndx, 0);
    EXPECT_EQ(m.validndx, 39);
    EXPECT_EQ(saves, 1);
    m.NewScoreDone();
    EXPECT_EQ(saves, 2) << "it saves even with nothing being edited";
}

TEST_F(HighScoreTableTest, AnOversizedSavedTableKeepsItsFirstTenRowsAtRest) {
    SaveData data;
    data.deviceId = record->deviceId;
    for (int i = 0; i < 14; ++i) {
        auto row = std::make_shared<HighScore>();
        // The carets run through 0, 1 and 2, as if every row had been saved in the middle of an
        // edit. Loading must put them all back to -1.
        row->caretLoc = i % 3;
        row->initials = "R" + std::to_string(i);
        row->score = 1000 - i;
        data.darorevizavHighScores.push_back(row);
    }
    data.darorevizavHighScores[1]->initials.clear();  // what a null string reads as
    // The table goes through its byte form and back, so the test covers what is written and read
    // as well as the trimming done on assignment.
    std::optional<SaveData> back = SaveData::FromBytes(data.ToBytes());
    ASSERT_TRUE(back);
    record->AssignLoadedValues(*back, false);
    ASSERT_EQ(table().size(), 10u);
    EXPECT_EQ(table()[0]->initials, "R0");
    EXPECT_EQ(table()[1]->initials, "");
    EXPECT_EQ(table()[9]->initials, "R9");
    for (const auto& r : table()) EXPECT_EQ(r->caretLoc, -1);
    EXPECT_TRUE(record->darorevizavHighscoresLoadedOK);
    HighScoreDataManager m;
    // The last row kept has 991 points, so a score of 1 could only get in if fewer than ten rows
    // had survived.
    EXPECT_EQ(m.AddScore("___", 1, 0), -1) << "the trimmed table is full";
}

}  // namespace
}  // namespace velkor::test
