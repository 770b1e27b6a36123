// The built scenes in every language: each key a label, a subtitle or a mission title uses is
// in all six files, drawable in Terminus, upper case and inside its box; and pictures of the
// start and dead menus per language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Framebuffer.h"
#include "engine/serial/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/audio/RunLines.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestTable.h"
#include "game/screens/DogSubtitlesController.h"
#include "game/screens/PlayerSubtitlesController.h"
#include "game/state/LocalizationManager.h"
#include "game/ui/LocalizedText.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

struct Language {
    const char* code;
    const char* file;
};
constexpr Language kLanguages[] = {
    {"en", "localizedText_en.json"}, {"ru", "localizedText_ru.json"},
    {"de", "localizedText_de.json"}, {"pr", "localizedText_pr.json"},
    {"es", "localizedText_es.json"}, {"it", "localizedText_it.json"},
};
constexpr const char* kMissing = "TEXT NOT FOUND!";

using Table = std::map<std::string, std::string>;

// A language file as it is shipped.
Table ReadShipped(const std::string& file) {
    std::ifstream in(std::string(VELKOR_SOURCE_ASSETS) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    Table t;
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.contains("items")) return t;
    for (const auto& item : json["items"])
        if (item.is_object() && item.value("key", "") != "")
            t.emplace(item["key"].get<std::string>(), item.value("value", ""));
    return t;
}

size_t WrittenBreaks(const std::string& value) {
    size_t n = 0;
    for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 2))
        ++n;
    return n;
}

// The characters of a value that Terminus does not draw.
std::string WithoutGlyphs(const std::string& value) {
    auto font = engine::Font::Default();
    std::string missing;
    std::string_view rest = value;
    while (!rest.empty()) {
        char32_t cp = 0;
        size_t len = engine::serial::DecodeUtf8(rest, cp);
        if (len == 0) return "(not UTF-8)";
        if (!font || !font->HasGlyph(cp)) missing += std::string(rest.substr(0, len)) + " ";
        rest.remove_prefix(len);
    }
    return missing;
}

class LocalizedScenesTest : public ScreensTest {
  protected:
    // Every localised text of the loaded scenes, shown or not.
    std::vector<LocalizedText*> AllLocalized() {
        std::vector<LocalizedText*> out;
        runtime().ForEachLiveObject([&](engine::GameObject& g) {
            for (LocalizedText* t : g.GetComponents<LocalizedText>()) out.push_back(t);
        });
        return out;
    }
    // A text drawn at its size stays inside its rectangle, with one line per written break.
    // Measured by a probe at the canvas's own scale, as most labels sit on hidden panels that
    // are not laid out (or are mid-animation) until they open.
    ::testing::AssertionResult Fits(engine::Text& t, const std::string& words) {
        const auto& rt = engine::RectTransform::Of(t.gameObject());
        engine::Vector2 box{rt.sizeDelta.x, rt.sizeDelta.y};
        if (rt.anchorMin.x != rt.anchorMax.x || rt.anchorMin.y != rt.anchorMax.y) {
            if (!t.gameObject().activeInHierarchy())
                return ::testing::AssertionFailure() << t.name() << ": a stretched hidden box";
            box = {rt.rect().width, rt.rect().height};
        }
        if (!probe_) {
            auto* canvas = t.GetComponentInParent<engine::Canvas>();
            if (!canvas) return ::testing::AssertionFailure() << t.name() << " is on no canvas";
            probe_ = engine::DefaultControls::CreateText(canvas->transform(), "Probe", "", 12,
                                                         engine::Color::white(), {0, 0}, {1, 1});
        }
        engine::Text& p = *probe_;
        p.font = t.font;
        p.fontSize = t.fontSize;
        p.fontStyle = t.fontStyle;
        p.lineSpacing = t.lineSpacing;
        p.horizontalOverflow = t.horizontalOverflow;
        engine::RectTransform::Of(p.gameObject()).sizeDelta = box;
        p.text = words;
        const int w = p.renderedWidth(), h = p.renderedHeight();
        const size_t lines = p.lines().size();
        size_t breaks = 0;
        for (char c : words) breaks += c == '\n';
        if (w <= box.x + 0.5f && h <= box.y + 0.5f && lines == breaks + 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << t.name() << " \"" << words << "\" is " << w << "x" << h << " in " << lines
               << " lines; its box is " << box.x << "x" << box.y;
    }
    engine::Ref<engine::Text> probe_;
    // What the run's subtitles and labels look up when the scene is built.
    static std::vector<std::string> BuiltKeys() {
        std::vector<std::string> keys = {"sub_woof", "sub_meow"};
        auto add = [&](const auto& family) {
            for (const lines::Line& l : family) keys.push_back(lines::KeyOf(l));
        };
        add(lines::kKillEnemy);
        add(lines::kSpotShooter);
        add(lines::kSpotEnemy);
        add(lines::kMeetFriend);
        add(lines::kPowerupStart);
        for (const lines::Line* l :
             {&lines::kShieldStart, &lines::kShieldEnd, &lines::kStartGameNormal,
              &lines::kStartGameHardcore, &lines::kEvilZudiz})
            keys.push_back(lines::KeyOf(*l));
        for (const lines::Track& t : lines::kRunningTracks) keys.push_back(lines::KeyOf(t));
        for (int id = 1; id <= 104; ++id) keys.push_back("obj_" + std::to_string(id));
        return keys;
    }
};

TEST_F(LocalizedScenesTest, EveryKeyIsInAllSixFilesDrawableAndUpperCase) {
    std::set<std::string> keys;
    constexpr int kIntro = -2;  // looked up once the run's load has installed the table
    for (int scene : {kSceneEndless1, kSceneEndless2, kSceneLoading, kIntro}) {
        if (scene == kIntro)
            runtime().LoadSceneNow(engine::SceneManager::BuildIndexOf("IntroScene"));
        else if (scene == kSceneLoading)
            runtime().LoadSceneNow(scene);
        else
            Load(false, scene);
        for (LocalizedText* t : AllLocalized())
            if (!t->key.empty()) keys.insert(t->key);
    }
    ASSERT_GT(keys.size(), 100u);  // the run's screens are localised, not a handful of labels
    for (const std::string& k : BuiltKeys()) keys.insert(k);

    const Table english = ReadShipped("localizedText_en.json");
    for (const Language& lang : kLanguages) {
        const Table table = ReadShipped(lang.file);
        ASSERT_FALSE(table.empty()) << lang.file;
        for (const std::string& key : keys) {
            SCOPED_TRACE(std::string(lang.code) + " " + key);
            auto it = table.find(key);
            ASSERT_NE(it, table.end());
            const std::string& v = it->second;
            EXPECT_FALSE(v.empty());
            EXPECT_EQ(WrittenBreaks(v), WrittenBreaks(english.at(key)));
            EXPECT_EQ(WithoutGlyphs(v), "");
            // Titles are upper case; German writes SS, as there is no capital sharp s.
            EXPECT_EQ(v, engine::serial::ToUpperUtf8(v));
        }
    }
}

TEST(LanguageGlyphs, EveryLettersCapitalIsInTheUiFont) {
    const char* letters[] = {
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюя«»№",  // Russian
        "äöüß„“",                                // German
        "áâãàçéêíóôõú",                          // Portuguese
        "áéíóúüñ¿¡",                             // Spanish
        "àèéìòù",                                // Italian
    };
    for (const char* set : letters) {
        const std::string s = set;
        EXPECT_EQ(WithoutGlyphs(s), "") << s;
        EXPECT_EQ(WithoutGlyphs(engine::serial::ToUpperUtf8(s)), "") << s;
    }
}

TEST_F(LocalizedScenesTest, NoLabelLeavesItsBoxInAnyLanguage) {
    MakeMissions();
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        if (!LocalizationManager::instance) UseLanguage(lang.file);
        LocalizationManager::instance->LoadLocalizedText(lang.file);
        Load(false);
        tick(2);
        const Table table = ReadShipped(lang.file);
        int checked = 0;
        for (LocalizedText* words : AllLocalized()) {
            auto* text = words->GetComponent<engine::Text>();
            if (!text || !text->enabled() || words->key.empty()) continue;
            words->UpdateText();  // texts on hidden pop-ups have not started yet
            EXPECT_NE(text->text, kMissing) << words->key;
            EXPECT_TRUE(Fits(*text, text->text)) << words->key;
            ++checked;
        }
        EXPECT_GT(checked, 100);
        // Mission titles, in the start list with the count a cumulative mission adds, and in
        // the pause and dead lists.
        for (const QuestRow& row : QuestTable()) {
            const std::string title =
                LocalizedText::WithLineBreaks(table.at("obj_" + std::to_string(row.id)));
            const std::string counted = row.oneRun ? title
                                                   : title + " (" + std::to_string(row.quantity) +
                                                         "/" + std::to_string(row.quantity) + ")";
            EXPECT_TRUE(Fits(*gui().questTextsStart[0], counted));
            EXPECT_TRUE(Fits(*gui().questTextsPause[0], title));
            EXPECT_TRUE(Fits(*gui().questTextsDead[0], title));
        }
        // The lines looked up when the scene was built.
        auto* hero = engine::FindObjectOfType<PlayerSubtitlesController>();
        ASSERT_NE(hero, nullptr);
        auto* line = hero->GetComponent<engine::Text>();
        std::vector<std::string> said = {hero->shieldStartText, hero->shieldEndText,
                                         hero->startGameNormalText, hero->startGameHardcoreText,
                                         hero->antiZudizText};
        for (const auto* family :
             {&hero->killEnemyTexts, &hero->spotShooterTexts, &hero->spotEnemyTexts,
              &hero->meetFriendTexts, &hero->powerupStartTexts})
            said.insert(said.end(), family->begin(), family->end());
        for (const std::string& s : said) {
            EXPECT_NE(s, kMissing);
            EXPECT_TRUE(Fits(*line, s));
        }
        auto* dog = engine::FindObjectOfType<DogSubtitlesController>();
        ASSERT_NE(dog, nullptr);
        EXPECT_NE(dog->viruvSubtitleText, kMissing);
        EXPECT_NE(dog->catSubtitleText, kMissing);
        for (const std::string& song : gui().songNames) {
            EXPECT_NE(song, kMissing);
            EXPECT_TRUE(Fits(*gui().songNameText, song));
        }
    }
}

// The start and dead menus as drawn, one pair of pictures per language.
class LocalizedMenusTest : public LocalizedScenesTest,
                           public ::testing::WithParamInterface<Language> {
  protected:
    ::testing::AssertionResult Matches(const std::string& menu) {
        engine::Framebuffer fb(640, 360, engine::PackRGBA(0, 0, 0, 255));
        runtime().Service<engine::UISystem>().DrawInto(fb);
        return MatchesGolden(fb, std::string("menus_") + GetParam().code + "_" + menu + ".png");
    }
};

TEST_P(LocalizedMenusTest, StartAndDeadMenus) {
    UseLanguage(GetParam().file);
    GlobalGameController& r = MakeRecord();
    r.highScore = 12345;
    r.currentMoney = 1500;
    MakeMissions({{QuestTaskKey(2, 0), 3}});
    Load();
    ASSERT_TRUE(Shown(gui().startMenu));
    EXPECT_TRUE(Matches("start"));

    StartRun();
    runFor(2);
    DieAndOpenDeadMenu();
    runFor(2.6);  // the count ends after 2 s of real time
    ASSERT_TRUE(Shown(gui().deadScreenNextButton));
    runFor(0.4);
    EXPECT_TRUE(Matches("dead"));
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, LocalizedMenusTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace velkor::test
