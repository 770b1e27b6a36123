// The language service: which file it reads, what a missing or damaged file leaves, and that
// every load ends ready.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/state/LocalizationManager.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

namespace fs = std::filesystem;

// Points the service at a temporary folder through the environment and pins the locale to English.
// A test writes the language files it needs, may store a choice in the settings, creates the
// service and ticks once to run its start.
class LocalizationManagerTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        assets_ = MakeTempDir("velkor-lang");
        // Not a language file, so a test that writes none of its own meets a missing one.
        Write("README", "language files for the test");
        setenv("VELKOR_ASSETS_DIR", assets_.c_str(), 1);
        // Read before the next line overwrites it, and copied because setenv may invalidate the
        // pointer. The optional keeps "not set" apart from "set but empty", so TearDown can
        // restore either.
        if (const char* l = std::getenv("LC_ALL")) oldLocale_ = l;
        // Without this the locale of the machine running the tests would pick the file; tests with
        // no stored choice rely on getting localizedText_en.json.
        setenv("LC_ALL", "en_GB.UTF-8", 1);
    }
    // Environment variables belong to the whole process, so both are put back here or they would
    // leak into later tests.
    void TearDown() override {
        unsetenv("VELKOR_ASSETS_DIR");
        if (oldLocale_)
            setenv("LC_ALL", oldLocale_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        HeadlessTest::TearDown();
        fs::remove_all(assets_);
    }
    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // service reads it. An existing file is overwritten, which the damaged-file cases use.
        std::ofstream(assets_ + "/" + name, std::ios::binary) << text;
    }
    // A service as the first scene makes it, before its start.
    LocalizationManager& Service() {
        // Nothing is loaded yet when this returns; the caller has to tick, or GetIsReady stays
        // false.
        return *engine::GameObject::Create("LocalizationManager")
                    ->AddComponent<LocalizationManager>();
    }

    std::string assets_;
    std::optional<std::string> oldLocale_;
};

// ChooseLanguageFile gets both inputs as arguments, so it is tested without settings, locale or
// files.
TEST(LanguageChoice, StoredNameFirstThenTheSystemLanguage) {
    using L = LocalizationManager;
    struct Case {
        std::optional<std::string> stored;
        const char* system;
        const char* file;
    };
    // A stored name counts only if the whole string is one of the six. A path ending in
    // localizedText_ru.json does not, nor does localizedText_fr.json, which merely has the right
    // form; both give way to the system language. The Portuguese file ends in pr.
    const Case cases[] = {
        // A stored choice wins, whatever the device speaks.
        {"localizedText_ru.json", "German", "localizedText_ru.json"},
        {"localizedText_it.json", "English", "localizedText_it.json"},
        // No stored choice: the six system languages.
        {std::nullopt, "English", "localizedText_en.json"},
        {std::nullopt, "Russian", "localizedText_ru.json"},
        {std::nullopt, "German", "localizedText_de.json"},
        {std::nullopt, "Portuguese", "localizedText_pr.json"},
        {std::nullopt, "Spanish", "localizedText_es.json"},
        {std::nullopt, "Italian", "localizedText_it.json"},
        // Any other language reads English.
        {std::nullopt, "French", "localizedText_en.json"},
        {std::nullopt, "Ukrainian", "localizedText_en.json"},
        {std::nullopt, "", "localizedText_en.json"},
        // A stored name that is not one of the six counts as none.
        {"../../home/player/.ssh/id_rsa", "Russian", "localizedText_ru.json"},
        {"..", "German", "localizedText_de.json"},
        {"/tmp/localizedText_ru.json", "English", "localizedText_en.json"},
        {"localizedText_fr.json", "Italian", "localizedText_it.json"},
        {"", "Spanish", "localizedText_es.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(L::ChooseLanguageFile(c.stored, c.system), c.file)
            << (c.stored ? *c.stored : "(none)") << " on a " << c.system << " device";
}

TEST_F(LocalizationManagerTest, StartReadsTheStoredLanguage) {
    Write("localizedText_de.json", R"({"items": [{"key": "back", "value": "ZURÜCK"}]})");
    // Must be stored before the tick, because the service's start is what reads it.
    engine::Settings::SetString("LanguageFile", "localizedText_de.json");
    LocalizationManager& m = Service();
    // Shows that creating the service does not load anything; only the tick does.
    EXPECT_FALSE(m.GetIsReady());
    tick();
    EXPECT_TRUE(m.GetIsReady());
    EXPECT_EQ(m.currentFileName(), "localizedText_de.json");
    EXPECT_EQ(m.GetLocalizedValue("back"), "ZURÜCK");
}

TEST_F(LocalizationManagerTest, AnUnsafeStoredNameFallsBackToTheSystemLanguage) {
    Write("localizedText_ru.json", R"({"items": [{"key": "back", "value": "НАЗАД"}]})");
    Write("secret.json", R"({"items": [{"key": "back", "value": "LEAKED"}]})");
    // The path leaves the folder and comes back in by the folder's own name, so it leads to a file
    // that exists. The fallback can therefore only come from checking the name, not from failing
    // to open the file.
    engine::Settings::SetString("LanguageFile",
                                "../" + fs::path(assets_).filename().string() + "/secret.json");
    // Replaces the fixture's English, so the Russian file proves that the system language was
    // consulted and not just a fixed default.
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    LocalizationManager& m = Service();
    tick();
    EXPECT_EQ(m.currentFileName(), "localizedText_ru.json");
    EXPECT_EQ(m.GetLocalizedValue("back"), "НАЗАД");
    // Nor does a name handed in directly leave the folder.
    ExpectLoggedError("Cannot find a localization file!");
    m.LoadLocalizedText("../secret.json");
    EXPECT_TRUE(m.GetIsReady());
    // The failed load also drops the Russian text read before it, so no old value lingers.
    EXPECT_EQ(m.GetLocalizedValue("back"), "TEXT NOT FOUND!");
}

TEST_F(LocalizationManagerTest, AMissingFileLeavesAnEmptyReadyTable) {
    ExpectLoggedError("Cannot find a localization file!");
    LocalizationManager& m = Service();
    tick();
    EXPECT_TRUE(m.GetIsReady());
    // The chosen name is recorded even though there was no such file to read.
    EXPECT_EQ(m.currentFileName(), "localizedText_en.json");
    EXPECT_EQ(m.GetLocalizedValue("back"), "TEXT NOT FOUND!");
    // An empty key gets the same placeholder text as an unknown one.
    EXPECT_EQ(m.GetLocalizedValue(""), "TEXT NOT FOUND!");
}

// All cases go through one service and one file name, so each load must also clear what the one
// before it left. The empty file follows a case that stored "a" as FIRST, and "a" must then be
// missing.
TEST_F(LocalizationManagerTest, DamagedFilesStillEndReadyWithWhatParsed) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // the logged error, or null
        std::vector<std::pair<const char*, const char*>> kept;
        std::vector<const char*> missing;
    };
    // The first text lacks its closing brackets, and its one complete item is lost with the rest.
    // Where the file parses, bad items are skipped one by one: the number, the bare string, the
    // item without a key and the null go, while "a" and "b" stay. The extra "note" member does no
    // harm.
    const std::vector<Case> cases = {
        {"not JSON", R"({"items": [{"key": "a", "value": "A"})", "is not JSON", {}, {"a"}},
        {"no items", R"({"entries": [{"key": "a", "value": "A"}]})", "has no \"items\"", {}, {"a"}},
        {"items not a list",
         R"({"items": {"key": "a", "value": "A"}})",
         "has no \"items\"",
         {},
         {"a"}},
        {"a top level that is a list",
         R"([{"key": "a", "value": "A"}])",
         "has no \"items\"",
         {},
         {"a"}},
        {"bad items among good ones",
         R"({"items": [{"key": "a", "value": "A"}, {"key": "n", "value": 5}, "loose",
                       {"value": "no key"}, {"key": "z", "value": null},
                       {"key": "b", "value": "B", "note": "ignored"}]})",
         nullptr,
         {{"a", "A"}, {"b", "B"}},
         {"n", "z"}},
        {"a duplicate key keeps its first text",
         R"({"items": [{"key": "a", "value": "FIRST"}, {"key": "a", "value": "SECOND"}]})",
         nullptr,
         {{"a", "FIRST"}},
         {}},
        {"an empty file", "", "is not JSON", {}, {"a"}},
    };
    LocalizationManager& m = Service();
    // This start logs an error of its own, which the next line accounts for so that it is not
    // taken for one of the cases' errors.
    tick();  // the English file is missing
    ExpectLoggedError("Cannot find a localization file!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("localizedText_es.json", c.text);
        if (c.error) ExpectLoggedError(c.error);
        m.LoadLocalizedText("localizedText_es.json");
        EXPECT_TRUE(m.GetIsReady());
        for (auto [key, value] : c.kept) EXPECT_EQ(m.GetLocalizedValue(key), value);
        for (const char* key : c.missing) EXPECT_EQ(m.GetLocalizedValue(key), "TEXT NOT FOUND!");
        // Settled once per case, because several cases expect the same text and one could
        // otherwise answer for another.
        VerifyLoggedErrors();
    }
    // The duplicate and the bad items are told, as warnings.
    Write("localizedText_es.json",
          R"({"items": [{"key": "a", "value": "1"}, {"key": "a", "value": "2"}, 7]})");
    // The loop has already logged warnings for a duplicate and for bad items; without clearing,
    // those could satisfy the checks below.
    log().Clear();
    m.LoadLocalizedText("localizedText_es.json");
    EXPECT_TRUE(log().Contains("has the key \"a\" twice", engine::LogLevel::Warning));
    // Only the bare 7 counts here. The repeated "a" has a string key and is reported by its own
    // warning.
    EXPECT_TRUE(log().Contains("1 items without a string key", engine::LogLevel::Warning));
}

// A path that exists is not enough: a folder with the right name must give the same error as no
// file, and still end ready.
TEST_F(LocalizationManagerTest, AFolderInPlaceOfTheFileIsMissing) {
    fs::create_directory(assets_ + "/localizedText_pr.json");
    ExpectLoggedError("Cannot find a localization file!");
    engine::Settings::SetString("LanguageFile", "localizedText_pr.json");
    LocalizationManager& m = Service();
    tick();
    EXPECT_TRUE(m.GetIsReady());
    EXPECT_EQ(m.GetLocalizedValue("a"), "TEXT NOT FOUND!");
}

TEST_F(LocalizationManagerTest, ALanguageChangeReplacesTheWholeTable) {
    Write("localizedText_en.json",
          R"({"items": [{"key": "back", "value": "BACK"}, {"key": "next", "value": "NEXT"}]})");
    Write("localizedText_it.json", R"({"items": [{"key": "back", "value": "INDIETRO"}]})");
    LocalizationManager& m = Service();
    tick();
    // Confirms "next" was there before the switch; otherwise its absence afterwards would prove
    // nothing.
    ASSERT_EQ(m.GetLocalizedValue("next"), "NEXT");
    m.LoadLocalizedText("localizedText_it.json");
    EXPECT_EQ(m.GetLocalizedValue("back"), "INDIETRO");
    // The Italian file has no "next", so a merge of the two tables would still return the English
    // text here.
    EXPECT_EQ(m.GetLocalizedValue("next"), "TEXT NOT FOUND!");
}

TEST_F(LocalizationManagerTest, ASecondServiceRemovesItself) {
    LocalizationManager& first = Service();
    engine::GameObject* second = engine::GameObject::Create("LocalizationManager");
    second->AddComponent<LocalizationManager>();
    ExpectLoggedError("Cannot find a localization file!");
    tick(2);
    EXPECT_EQ(LocalizationManager::instance.get(), &first);
    int services = 0;
    // Both objects have the same name, so a lookup by name could not tell one from two. Counting
    // components over the live objects can.
    runtime().ForEachLiveObject([&](engine::GameObject& g) {
        services += static_cast<int>(g.GetComponents<LocalizationManager>().size());
    });
    EXPECT_EQ(services, 1);
}

}  // namespace
}  // namespace velkor::test
