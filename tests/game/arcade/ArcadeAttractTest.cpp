// The attract loop and a whole seeded game: start scene, play, game over, initials, start scene,
// home, and the entry still in the table after the game starts again.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/serial/Utf8.h"
#include "game/ui/LocalizedText.h"
#include "tests/game/arcade/ArcadeFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;

// Plays the arcade through its real scenes in a headless runtime and checks what they show, how
// they follow one another and what is saved. Each test starts from a booted runtime, then opens a
// scene directly or goes through the scene router and the loading scene. Loads, fades and the
// attract loop advance only while frames run, so every step is followed by ticks or a timed wait
// before it is checked. Tests that play a game seed the random numbers before the arcade's scenes
// load, so that the game can be repeated.
class ArcadeAttractTest : public ArcadeTest {};

// Reads one language file from the source assets into a map from key to text. A file that is
// missing, malformed or without items gives an empty map, which the caller then reports as a
// missing key. When a key occurs twice, the later entry wins.
std::map<std::string, std::string> Shipped(const std::string& file) {
    std::ifstream in(std::string(VELKOR_SOURCE_ASSETS) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> out;
    // The last argument turns parse exceptions off, so bad input comes back as a discarded value.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.contains("items")) return out;
    for (const auto& item : json["items"])
        if (item.is_object()) out[item.value("key", "")] = item.value("value", "");
    return out;
}

// Every word on the arcade's screens is in all six files, drawable, and fits its box.
TEST_F(ArcadeAttractTest, TheArcadesWordsAreInEveryLanguageAndFit) {
    for (const char* scene : {"InvadersGameStart", "InvadersGameOver"}) {
        // Keyed by text key, so when several labels in a scene share a key only the last one
        // visited is measured.
        std::map<std::string, engine::Ref<engine::Text>> labels;
        Open(scene);
        runtime().ForEachLiveObject([&](engine::GameObject& g) {
            if (auto* t = g.GetComponent<LocalizedText>())
                labels[t->key] = g.GetComponent<engine::Text>();
        });
        // Without a minimum, a scene in which no label was found would pass with nothing checked.
        ASSERT_GE(labels.size(), 3u) << scene;
        // Hidden labels are not laid out; show them all to measure them in their boxes.
        for (auto& [key, text] : labels)
            if (text) text->gameObject().SetActive(true);
        tick();
        for (const char* file : {"localizedText_en.json", "localizedText_ru.json",
                                 "localizedText_de.json", "localizedText_pr.json",
                                 "localizedText_es.json", "localizedText_it.json"}) {
            const auto table = Shipped(file);
            for (auto& [key, text] : labels) {
                SCOPED_TRACE(std::string(file) + " " + key);
                auto it = table.find(key);
                ASSERT_NE(it, table.end());
                ASSERT_TRUE(text);
                std::string_view rest = it->second;
                while (!rest.empty()) {
                    char32_t cp = 0;
                    const size_t len = engine::serial::DecodeUtf8(rest, cp);
                    // A length of 0 would leave rest unchanged and the loop would never end, so it
                    // has to stop the test.
                    ASSERT_GT(len, 0u);
                    // A line break is not drawn, so it needs no glyph.
                    EXPECT_TRUE(cp == '\n' || engine::Font::Default()->HasGlyph(cp));
                    rest.remove_prefix(len);
                }
                // The text goes straight onto the label, so all six languages can be measured in
                // one open scene without switching the game's language. The tick after it lays the
                // label out before it is measured.
                text->text = LocalizedText::WithLineBreaks(it->second);
                tick();
                const auto box = engine::RectTransform::Of(text->gameObject()).sizeDelta;
                EXPECT_LE(text->renderedWidth(), box.x);
                EXPECT_LE(text->renderedHeight(), box.y) << ::testing::PrintToString(text->lines());
            }
        }
    }
}

TEST_F(ArcadeAttractTest, TheTableAndTheDemoTakeTurns) {
    Open("InvadersGameStart");
    auto* start = GameObject::Find("_StartLogic")->GetComponent<SceneGameStartManager>();
    // The two halves of the attract loop. Wherever both are checked below, exactly one is active.
    GameObject& table = start->HighScoresViewer->gameObject();
    GameObject& demo = *start->PlayerAndEnemiesContainer;
    EXPECT_TRUE(table.activeSelf());
    EXPECT_FALSE(demo.activeSelf());
    EXPECT_EQ(start->HighScoresViewer->HighScoresContainer->transform().childCount(), 10)
        << "the default table, drawn";
    // The waits add up: the checks fall at about 4.05, 7.05, 7.8, 9.8 and 13.85 seconds after the
    // scene opened. They cover the table, the demo, the table again and the start of the second
    // demo, so changing one wait moves all the later checks.
    runFor(4.05);
    EXPECT_FALSE(table.activeSelf());
    EXPECT_TRUE(demo.activeSelf());
    runFor(3.0);
    EXPECT_FALSE(start->EnemyContainer[0]->gameObject().activeSelf()) << "the first one blown up";
    EXPECT_TRUE(start->ScoreValues[0]->gameObject().activeSelf());
    EXPECT_EQ(start->ScoreValues[0]->text, "10");
    EXPECT_TRUE(start->EnemyContainer[2]->gameObject().activeSelf());
    runFor(0.75);
    EXPECT_FALSE(start->EnemyContainer[2]->gameObject().activeSelf());
    EXPECT_EQ(start->ScoreValues[2]->text, "30");
    runFor(2.0);
    EXPECT_TRUE(table.activeSelf()) << "and round again";
    EXPECT_FALSE(demo.activeSelf());
    // The demo's scores must be hidden again by now, or the next round would start with them
    // showing.
    EXPECT_FALSE(start->ScoreValues[1]->gameObject().activeSelf());
    runFor(4.05);
    EXPECT_TRUE(start->EnemyContainer[0]->gameObject().activeSelf()) << "the demo is whole again";
}

TEST_F(ArcadeAttractTest, TheArcadeRunsAtThirtyAndFadesInOnlyFromTheLoadingScene) {
    // The route is set before the loading scene is loaded, because that scene is what carries it
    // out. Opening the start scene directly would leave this path untested.
    GlobalSceneController::scenes->GoToInvaders();
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameStart"; }, 3));
    tick(2);
    auto* fade = GameObject::Find("Main Camera")->GetComponent<InvadersCameraController>();
    EXPECT_TRUE(fade->justLaunched);
    EXPECT_FALSE(GlobalSceneController::scenes->goToInvaders) << "the route is over";
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Only the direction of the fade is checked, against a value taken a moment earlier, so the
    // test does not depend on its speed.
    const float a = fade->alphaIn;
    tick(3);
    EXPECT_LT(fade->alphaIn, a);
    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGamePlay"; }, 1));
    tick();
    // The play scene has its own camera, so the controller must be looked up again; the old
    // pointer belongs to the scene just left.
    fade = GameObject::Find("Main Camera")->GetComponent<InvadersCameraController>();
    EXPECT_FALSE(fade->justLaunched);
    EXPECT_EQ(fade->alphaIn, 1) << "no fade between the arcade's own scenes";
}

TEST_F(ArcadeAttractTest, ASeededGameEndsInTheTableAndTheTableOutlivesARestart) {
    // The seed fixes the course of the game, including the score and place reached. The test
    // compares with the values the game returned, not with fixed numbers.
    engine::Random::InitState(2929);
    GlobalSceneController::scenes->GoToInvaders();
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameStart"; }, 3));
    tick(5);
    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGamePlay"; }, 1));
    tick(2);
    // Fire held from the middle, then sway: the cannon scores and is shot in the end.
    const Entry entry = PlayToTheTableAndEnterAB();
    // An empty over means that the game did not end or did not earn a place. Past this check,
    // place is at least 0 and can be used as an index.
    ASSERT_TRUE(entry.over);
    engine::Ref<SceneGameOverManager> over = entry.over;
    const int score = entry.score;
    const int place = entry.place;
    ASSERT_TRUE(over);
    EXPECT_EQ(over->gameState, GameStates::GAME_OVER);
    // The first press of Fire1, made while entering the initials, confirmed them. This second one
    // leaves the game over scene.
    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameStart"; }, 1));
    tick(3);
    Tap("Exit");
    ASSERT_TRUE(RunUntil([&] { return Active() == "Apartment_1"; }, 3));
    EXPECT_EQ(static_cast<int>(GameObject::FindGameObjectsWithTag("Invaders").size()), 0);
    runFor(0.5);  // the save routine finishes

    // The new runtime starts without the old one's objects, so the entry found below must have
    // come from the saved data. Nothing that points into the earlier scenes may be used from here
    // on.
    restartRuntime();
    Boot();
    ASSERT_TRUE(control().fullyInitialized);
    const HighScores& table = control().darorevizavHighScores;
    ASSERT_EQ(table.size(), 10u);
    // Two letters were entered and the third place was never touched, so it keeps its underscore.
    EXPECT_EQ(table[static_cast<size_t>(place)]->initials, "AB_");
    EXPECT_EQ(table[static_cast<size_t>(place)]->score, score);
    EXPECT_EQ(table[static_cast<size_t>(place)]->caretLoc, -1);
    EXPECT_TRUE(control().darorevizavHighscoresLoadedOK);
}

// The README's pictures: the attract screen's table, a wave in play and the initials entry.
TEST_F(ArcadeAttractTest, PicturesOfTheTableAWaveAndTheEntry) {
    engine::Random::InitState(7);
    Open("InvadersGameStart");
    runFor(0.5);
    TakePicture("arcade_table.png", "VELKOR_ARCADE_TABLE_PICTURE");

    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGamePlay"; }, 1));
    tick(2);
    input().PressButton("Fire1");
    // Fire stays held while the cannon moves left for 0.6 seconds and then stands still for 2.6,
    // long enough for some shots to hit.
    input().SetVirtualAxis("Horizontal", -1);
    runFor(0.6);
    input().SetVirtualAxis("Horizontal", 0);
    runFor(2.6);
    input().ReleaseButton("Fire1");
    runFor(0.1);
    ASSERT_EQ(Active(), "InvadersGamePlay");
    EXPECT_LT(Game().enemiesList.size(), 55u) << "some invaders shot";
    TakePicture("arcade_wave.png", "VELKOR_ARCADE_WAVE_PICTURE");

    // The score is set by hand instead of being played for. With the default table 780 takes third
    // place, which is why index 2 is read below; another default table could move the entry.
    Game().currentScore = 780;
    Game().DoGameOver();
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameOver"; }, 2));
    tick(2);
    // Each nudge is released and followed by a pause, so it counts as one step. Seven steps down
    // bring the first place to 7.
    for (int i = 0; i < 7; ++i) {
        Nudge("Vertical", -1);
        runFor(0.1);
    }
    Nudge("Horizontal", 1);
    runFor(0.1);
    // One step up in the second place gives B.
    Nudge("Vertical", 1);
    runFor(0.3);
    // Fire1 has not been pressed to confirm, so this also shows that the initials reach the shared
    // table while they are still being entered.
    EXPECT_EQ(control().darorevizavHighScores[2]->initials, "7B_");
    TakePicture("arcade_initials.png", "VELKOR_ARCADE_INITIALS_PICTURE");
}

}  // namespace
}  // namespace velkor::test
