/*
 * These tests hold the settings store to what is really on disk: they set values, call Reload to
 * drop what is in memory, and read again. Setters write through to one JSON file in which each
 * entry carries a type and a value, and bad entries are refused singly while an unparsable file is
 * moved aside whole. The device id builds on the same store, with a second copy in its own file so
 * that either can restore the other. The language check depends on environment variables alone.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "tests/support/HeadlessFixture.h"

namespace fs = std::filesystem;
using engine::Settings;
using velkor::test::HeadlessTest;

class SettingsTest : public HeadlessTest {};

// Save is not called between the setters and Reload, so this also requires each setter to reach
// the file by itself.
TEST_F(SettingsTest, AllThreeKindsSurviveAReload) {
    Settings::SetInt("CameraShake", 0);
    Settings::SetFloat("Volume", 0.25f);
    Settings::SetString("LanguageFile", "localizedText_ru.json");
    Settings::SetString("Name", "Велкор");
    Settings::Reload();
    // The fallback differs from the stored 0, so a lost key would show up as 1.
    EXPECT_EQ(Settings::GetInt("CameraShake", 1), 0);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("LanguageFile"), "localizedText_ru.json");
    EXPECT_EQ(Settings::GetString("Name"), "Велкор");
    EXPECT_TRUE(Settings::HasKey("Volume"));
}

TEST_F(SettingsTest, MissingKeysAndWrongKindsGiveTheFallback) {
    Settings::SetString("ControlScheme", "two");
    // A text entry read as an int is not converted; it counts as absent for that getter.
    EXPECT_EQ(Settings::GetInt("ControlScheme", 7), 7);
    EXPECT_EQ(Settings::GetInt("Nope", -1), -1);
    EXPECT_EQ(Settings::GetString("Nope", "x"), "x");
    Settings::DeleteKey("ControlScheme");
    // Reloading shows that the deletion reached the file and did not just change memory.
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("ControlScheme"));
}

TEST_F(SettingsTest, AFailedWriteLeavesThePreviousFileReadable) {
    Settings::SetInt("MuteMusic", 1);
    // A read-only folder makes the temporary file impossible; the old file must stay whole.
    if (geteuid() == 0) {
        // Root ignores permissions: make the temporary name a folder instead.
        fs::create_directory(Settings::FilePath() + ".tmp" + std::to_string(getpid()));
    } else {
        // Mode 0500 still allows listing and reading but no new entries, so the write fails before
        // the settings file is touched.
        chmod(dataDir().c_str(), 0500);
    }
    // This write has to fail, which leaves 1 in the file whatever memory now holds.
    Settings::SetInt("MuteMusic", 0);
    // Permissions come back before the reload, and the folder can be cleaned up again. The removal
    // that follows undoes the root branch and does nothing if that path does not exist.
    chmod(dataDir().c_str(), 0700);
    fs::remove_all(Settings::FilePath() + ".tmp" + std::to_string(getpid()));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("MuteMusic", -1), 1);
    EXPECT_TRUE(log().Contains("Cannot write", engine::LogLevel::Warning));
}

TEST_F(SettingsTest, AnUnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    {
        // The inner block closes the stream, so the text is flushed to disk before Reload opens
        // the file.
        std::ofstream out(Settings::FilePath());
        out << "{ not json";
    }
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("anything"));
    EXPECT_TRUE(log().Contains("unreadable", engine::LogLevel::Warning));
    // Exactly one copy must be set aside, with its bytes unchanged so the player's data can still
    // be recovered by hand.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dataDir()))
        if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
            ++aside;
            EXPECT_EQ(*engine::Files::ReadFile(e.path().string()), "{ not json");
        }
    EXPECT_EQ(aside, 1);
    // A fresh settings file must be writable and readable after the broken one has been moved.
    Settings::SetInt("ShowFPS", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("ShowFPS"), 1);
}

TEST_F(SettingsTest, DeviceIdIsMadeOnceAndKept) {
    // The first call makes the id and stores it twice: in the settings as it is, and in the
    // device_id file with a newline after it.
    std::string first = engine::Device::UniqueIdentifier();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(engine::Device::UniqueIdentifier(), first);
    EXPECT_EQ(Settings::GetString(engine::Device::kSettingsKey), first) << "kept twice";
    // A damaged id file is never returned: the settings' copy stands in and restores it.
    engine::Files::WriteFileAtomic(dataDir() + "/device_id", "../../etc\n");
    EXPECT_EQ(engine::Device::UniqueIdentifier(), first);
    EXPECT_EQ(*engine::Files::ReadFile(dataDir() + "/device_id"), first + "\n");
    // The settings' copy damaged: the file restores it.
    Settings::SetString(engine::Device::kSettingsKey, "not hex");
    EXPECT_EQ(engine::Device::UniqueIdentifier(), first);
    EXPECT_EQ(Settings::GetString(engine::Device::kSettingsKey), first);
    // Both gone: a new id, kept twice again.
    fs::remove(dataDir() + "/device_id");
    Settings::DeleteKey(engine::Device::kSettingsKey);
    // With neither copy left there is nothing to restore from, so the id has to differ from the
    // first.
    std::string second = engine::Device::UniqueIdentifier();
    EXPECT_NE(second, first);
    EXPECT_EQ(Settings::GetString(engine::Device::kSettingsKey), second);
    EXPECT_EQ(*engine::Files::ReadFile(dataDir() + "/device_id"), second + "\n");
}

TEST_F(SettingsTest, EntriesOutOfRangeOrOfTheWrongKindAreRefusedOneByOne) {
    struct Case {
        const char* entry;  // the stored entry's JSON
        const char* why;    // what the log line says
    };
    // The int cases sit just past both ends of the 32-bit range: 2147483648 is the maximum plus
    // one and -2147483649 the minimum minus one. 4294967297 would wrap to 1 if cut to 32 bits. The
    // float cases are valid doubles beyond the largest float, about 3.4028e38.
    const Case refused[] = {
        {R"({"type": "int", "value": 4294967297})", "out of range"},
        {R"({"type": "int", "value": 2147483648})", "out of range"},
        {R"({"type": "int", "value": -2147483649})", "out of range"},
        {R"({"type": "int", "value": 18446744073709551615})", "out of range"},
        {R"({"type": "int", "value": 1.5})", "not a whole number"},
        {R"({"type": "int", "value": "1"})", "not a whole number"},
        {R"({"type": "float", "value": 1e300})", "out of range"},
        {R"({"type": "float", "value": -1e39})", "out of range"},
        {R"({"type": "float", "value": null})", "not a number"},
        {R"({"type": "string", "value": 5})", "not a string"},
        {R"({"type": "double", "value": 5})", "unknown type"},
        {R"({"value": 5})", "no 'type'"},
        {R"(7)", "no 'type'"},
    };
    // Three good entries come first, two of them near the edge of their range, to show that
    // refusing a neighbour does not cost them. The object stays open here; the loop appends Bad0
    // to Bad12 and the brace after it closes the text.
    std::string text = R"({"MuteMusic": {"type": "int", "value": -2147483648},
        "Volume": {"type": "float", "value": 3.4e38}, "Name": {"type": "string", "value": "x"})";
    for (size_t i = 0; i < std::size(refused); ++i)
        text += ", \"Bad" + std::to_string(i) + "\": " + refused[i].entry;
    text += "}";
    ASSERT_TRUE(engine::Files::WriteFileAtomic(Settings::FilePath(), text));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("MuteMusic", 1), -2147483648);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 3.4e38f);
    EXPECT_EQ(Settings::GetString("Name"), "x");
    for (size_t i = 0; i < std::size(refused); ++i) {
        const std::string key = "Bad" + std::to_string(i);
        EXPECT_FALSE(Settings::HasKey(key)) << refused[i].entry;
        EXPECT_TRUE(log().Contains("Stored setting '" + key + "' refused")) << refused[i].entry;
        // The key and the reason must stand in the same record, because several entries share the
        // reason "out of range". The quotes around the key keep Bad1 from matching Bad10.
        bool said = false;
        for (const auto& r : log().records())
            said = said || (r.message.find("'" + key + "'") != std::string::npos &&
                            r.message.find(refused[i].why) != std::string::npos);
        EXPECT_TRUE(said) << refused[i].entry << " should say " << refused[i].why;
    }
    // What is written back reads again as it stands: nothing moved aside on the next launch.
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("MuteMusic", 1), -2147483648);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 3.4e38f);
    for (auto& e : fs::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos);
}

// JSON has no form for infinity or NaN, and the library writes them as null, which the loader
// would then refuse. The value is therefore turned away when set: Volume keeps 0.5 and Fresh is
// not created.
TEST_F(SettingsTest, NonFiniteFloatsAreNeverWritten) {
    Settings::SetFloat("Volume", 0.5f);
    for (float bad :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        Settings::SetFloat("Volume", bad);
        Settings::SetFloat("Fresh", bad);
    }
    EXPECT_TRUE(log().Contains("Setting 'Volume' not stored", engine::LogLevel::Warning));
    const std::string file = *engine::Files::ReadFile(Settings::FilePath());
    EXPECT_EQ(file.find("null"), std::string::npos) << file;
    Settings::Reload();
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.5f) << "the last finite value stays";
    EXPECT_FALSE(Settings::HasKey("Fresh"));
    EXPECT_FALSE(log().Contains("unreadable"));
}

TEST_F(SettingsTest, SystemLanguageFollowsTheLocale) {
    struct Case {
        const char* lang;
        const char* name;
    } cases[] = {{"ru_RU.UTF-8", "Russian"},
                 {"de_DE", "German"},
                 {"pt_BR", "Portuguese"},
                 {"C", "English"},
                 {"", "English"}};
    // LC_ALL and LC_MESSAGES take precedence over LANG in POSIX locales, so they must be gone for
    // the table's values to decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::Device::SystemLanguage(), c.name) << c.lang;
    }
}
