// A localised UI text: its key's words from the language table, the written "\n" made a line
// break only here, and a text that starts before the table is ready.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/state/LocalizationManager.h"
#include "game/ui/LocalizedText.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

class LocalizedTextTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        assets_ = MakeTempDir("velkor-text");
        // Backslash and n as the file writes them, inside a JSON string: "\\n".
        std::ofstream(assets_ + "/localizedText_en.json")
            << R"({"items": [{"key": "two", "value": "HIGH\\nSCORE"},)"
            << R"( {"key": "edge", "value": "\\n\\\\n"}, {"key": "one", "value": "BACK"}]})";
        std::ofstream(assets_ + "/localizedText_ru.json")
            << R"({"items": [{"key": "one", "value": "НАЗАД"}]})";
        setenv("VELKOR_ASSETS_DIR", assets_.c_str(), 1);
        engine::Settings::SetString("LanguageFile", "localizedText_en.json");
        canvas_ = engine::DefaultControls::CreateCanvas("Canvas");
    }
    void TearDown() override {
        unsetenv("VELKOR_ASSETS_DIR");
        HeadlessTest::TearDown();
        std::filesystem::remove_all(assets_);
    }
    // Made hidden, with its key, then shown: as a pop-up's label is.
    engine::Text* Label(const std::string& key) {
        engine::Text* t = engine::DefaultControls::CreateText(
            canvas_->transform(), "Label", "", 16, engine::Color::white(), {0, 0}, {200, 60});
        t->gameObject().SetActive(false);
        t->gameObject().AddComponent<LocalizedText>()->key = key;
        t->gameObject().SetActive(true);
        return t;
    }
    LocalizationManager& Service() {
        return *engine::GameObject::Create("LocalizationManager")
                    ->AddComponent<LocalizationManager>();
    }

    std::string assets_;
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(LocalizedTextTest, AWrittenLineBreakBreaksTheTextButNotTheLookup) {
    LocalizationManager& m = Service();
    tick();
    ASSERT_TRUE(m.GetIsReady());
    EXPECT_EQ(m.GetLocalizedValue("two"), "HIGH\\nSCORE");
    engine::Text* t = Label("two");
    tick();
    EXPECT_EQ(t->text, "HIGH\nSCORE");
    EXPECT_EQ(t->lines().size(), 2u);
    EXPECT_EQ(t->GetComponent<LocalizedText>()->returnedText(), "HIGH\nSCORE");
    // Each pair becomes one break; a backslash before the pair stays a backslash.
    EXPECT_EQ(LocalizedText::WithLineBreaks("\\n\\\\n"), "\n\\\n");
    EXPECT_EQ(LocalizedText::WithLineBreaks("A\\"), "A\\");
    EXPECT_EQ(LocalizedText::WithLineBreaks("\\N"), "\\N");
}

TEST_F(LocalizedTextTest, ATextStartedBeforeTheTableIsReadyWaitsForAnUpdate) {
    // The text comes first, so it starts before the service has read its file.
    engine::Text* t = Label("one");
    LocalizationManager& m = Service();
    tick();
    EXPECT_TRUE(m.GetIsReady());
    EXPECT_EQ(t->text, "TEXT NOT FOUND!");
    auto* words = t->GetComponent<LocalizedText>();
    words->UpdateText();
    EXPECT_EQ(t->text, "BACK");
    // A language change leaves shown texts as they are until they are updated.
    m.LoadLocalizedText("localizedText_ru.json");
    EXPECT_EQ(t->text, "BACK");
    words->UpdateText();
    EXPECT_EQ(t->text, "НАЗАД");
}

TEST_F(LocalizedTextTest, ATextMadeWhileReadyShowsItsWordsAtOnce) {
    Service();
    tick();
    // Shown mid-frame, as a pop-up's label is when it first opens: drawn this frame already.
    engine::Text* t = Label("one");
    EXPECT_EQ(t->text, "BACK");
    // An unknown key, or no service at all, shows the missing-text answer.
    engine::Text* unknown = Label("nope");
    EXPECT_EQ(unknown->text, "TEXT NOT FOUND!");
    engine::Destroy(&LocalizationManager::instance->gameObject());
    tick();
    EXPECT_EQ(LocalizationManager::Lookup("one"), "TEXT NOT FOUND!");
}

}  // namespace
}  // namespace velkor::test
