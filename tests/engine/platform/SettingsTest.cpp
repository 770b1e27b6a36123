#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "tests/support/HeadlessFixture.h"

namespace fs = std::filesystem;
using engine::Settings;
using velkor::test::HeadlessTest;

class SettingsTest : public HeadlessTest {};

TEST_F(SettingsTest, AllThreeKindsSurviveAReload) {
    Settings::SetInt("CameraShake", 0);
    Settings::SetFloat("Volume", 0.25f);
    Settings::SetString("LanguageFile", "localizedText_ru.json");
    Settings::SetString("Name", "Велкор");
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("CameraShake", 1), 0);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("LanguageFile"), "localizedText_ru.json");
    EXPECT_EQ(Settings::GetString("Name"), "Велкор");
    EXPECT_TRUE(Settings::HasKey("Volume"));
}

TEST_F(SettingsTest, MissingKeysAndWrongKindsGiveTheFallback) {
    Settings::SetString("ControlScheme", "two");
    EXPECT_EQ(Settings::GetInt("ControlScheme", 7), 7);
    EXPECT_EQ(Settings::GetInt("Nope", -1), -1);
    EXPECT_EQ(Settings::GetString("Nope", "x"), "x");
    Settings::DeleteKey("ControlScheme");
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
        chmod(dataDir().c_str(), 0500);
    }
    Settings::SetInt("MuteMusic", 0);
    chmod(dataDir().c_str(), 0700);
    fs::remove_all(Settings::FilePath() + ".tmp" + std::to_string(getpid()));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("MuteMusic", -1), 1);
    EXPECT_TRUE(log().Contains("Cannot write", engine::LogLevel::Warning));
}

TEST_F(SettingsTest, AnUnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    {
        std::ofstream out(Settings::FilePath());
        out << "{ not json";
    }
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("anything"));
    EXPECT_TRUE(log().Contains("unreadable", engine::LogLevel::Warning));
    int aside = 0;
    for (auto& e : fs::directory_iterator(dataDir()))
        if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
            ++aside;
            EXPECT_EQ(*engine::Files::ReadFile(e.path().string()), "{ not json");
        }
    EXPECT_EQ(aside, 1);
    Settings::SetInt("ShowFPS", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("ShowFPS"), 1);
}

TEST_F(SettingsTest, DeviceIdIsMadeOnceAndKept) {
    std::string first = engine::Device::UniqueIdentifier();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(engine::Device::UniqueIdentifier(), first);
    // A damaged id file is replaced, never returned.
    engine::Files::WriteFileAtomic(dataDir() + "/device_id", "../../etc\n");
    std::string second = engine::Device::UniqueIdentifier();
    EXPECT_NE(second, "../../etc");
    EXPECT_FALSE(second.empty());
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
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::Device::SystemLanguage(), c.name) << c.lang;
    }
}
