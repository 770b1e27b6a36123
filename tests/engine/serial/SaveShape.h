#pragma once
// A graph of the save record's shape for the serial tests: every primitive type it uses,
// Cyrillic and null strings, both dictionary forms, a list of a class and empty containers.
#include <string>

#include "engine/serial/NrbfTree.h"
#include "engine/serial/NrbfWriter.h"

namespace velkor::test {

inline constexpr const char* kTestLibrary =
    "VelkorSerialPeer, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct SaveShape {
    engine::nrbf::ClassPtr root;
    engine::nrbf::ClassPtr sharedSkin;  // appears under two keys
};

inline engine::nrbf::ClassPtr HighScoreValue(int caret, std::string initials, int score, int wave) {
    auto h = engine::nrbf::ClassValue::Make("HighScore");
    h->Int32("caretLoc", caret).String("initials", std::move(initials));
    h->Int32("score", score).Int32("wave", wave);
    return h;
}

inline engine::nrbf::ClassPtr SkinValue(int unlocked) {
    auto s = engine::nrbf::ClassValue::Make("SkinSaveData");
    s->Int32("unlocked", unlocked);
    return s;
}

// `currentMoney` lets a test make one value differ from what the checks expect.
inline SaveShape MakeSaveShape(int32_t currentMoney = -7) {
    using namespace engine::nrbf;
    SaveShape shape;
    shape.sharedSkin = SkinValue(1);
    auto r = ClassValue::Make("SaveData");
    r->String("deviceId", "dev-42")
        .Single("totalTimePlayed", 1234.5f)
        .Int32("currentMoney", currentMoney)
        .Int64("newLifetimeScore", 9007199254740993LL)
        .Bool("tripleJumpActive", true)
        .Bool("cheatTutorialShown", false)
        .String("eventOnLastLaunch", "Зимний праздник")
        .String("nothing", std::nullopt)
        .Single("highScore", -0.25f)
        .StringInt32Dictionary("questData", Int32Map{{"kill_10", 3}, {"бег", -1}, {"", 0}})
        .StringInt32Dictionary("emptyQuests", Int32Map{})
        .StringClassDictionary("skinData", "SkinSaveData",
                               ClassMap{{"hero_red", shape.sharedSkin},
                                        {"dog_blue", SkinValue(0)},
                                        {"hero_alias", shape.sharedSkin},
                                        {"missing", nullptr}})
        .StringClassDictionary("emptySkins", "SkinSaveData", ClassMap{})
        .ClassList("darorevizavHighScores", "HighScore",
                   std::vector<ClassPtr>{HighScoreValue(-1, "ABC", 1500, 3),
                                         HighScoreValue(2, "ЖУК", 90, 1)})
        .ClassList("emptyScores", "HighScore", std::vector<ClassPtr>{})
        .StringInt32Dictionary("nullQuests", std::nullopt);
    shape.root = r;
    return shape;
}

// Checks every value MakeSaveShape puts in, on a graph read back from any writer.
void ExpectSaveShape(const engine::nrbf::Record* root);

}  // namespace velkor::test
