/*
 * Turns a language choice into a filled text table, held by one registered component. Awake
 * registers the first component as the shared instance, and Start picks a file unless one is
 * already named. LoadLocalizedText stores the name and starts a coroutine, which empties the
 * table, reads the file and passes its text to ReadItems. The coroutine takes the name from the
 * member, so the name must be set before it starts. After a failed load the table is empty and
 * lookups give the missing-text string.
 */
#include "game/state/LocalizationManager.h"

#include <filesystem>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Settings.h"

namespace velkor {

using engine::Log;

engine::Ref<LocalizationManager> LocalizationManager::instance;

namespace {

constexpr const char* kLanguageSetting = "LanguageFile";

// System languages by their English names, in the order of the files.
constexpr const char* kLanguages[] = {"English",    "Russian", "German",
                                      "Portuguese", "Spanish", "Italian"};

}  // namespace

void LocalizationManager::Awake() {
    // A second component removes its whole game object and leaves the registered one in place. Its
    // Start and OnDestroy compare themselves with the instance, so they neither load a file nor
    // clear the registration.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void LocalizationManager::Start() {
    // A service already told which file to read keeps that choice.
    if (instance.get() == this && fileName.empty()) AutoSetLanguage();
}

void LocalizationManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool LocalizationManager::IsLanguageFile(std::string_view name) {
    for (const char* f : kLanguageFiles)
        if (name == f) return true;
    return false;
}

std::string LocalizationManager::ChooseLanguageFile(const std::optional<std::string>& stored,
                                                    std::string_view systemLanguage) {
    // The setting names a file under the assets folder: anything but the six names (a path,
    // "..") could reach another file, so it counts as no setting.
    if (stored && IsLanguageFile(*stored)) return *stored;
    // The index links the two arrays, so both must keep the same order: "German" matches at 2 and
    // gives localizedText_de.json. A language outside the list falls through to English.
    for (size_t i = 0; i < std::size(kLanguages); ++i)
        if (systemLanguage == kLanguages[i]) return kLanguageFiles[i];
    return kLanguageFiles[0];
}

void LocalizationManager::AutoSetLanguage() {
    std::optional<std::string> stored;
    if (engine::Settings::HasKey(kLanguageSetting)) {
        stored = engine::Settings::GetString(kLanguageSetting);
        // This test only decides on the warning; ChooseLanguageFile checks the name again and
        // passes it over.
        if (!IsLanguageFile(*stored))
            Log::Warning("The stored LanguageFile \"" + *stored +
                         "\" is not a language file; the system language decides");
    }
    LoadLocalizedText(ChooseLanguageFile(stored, engine::Device::SystemLanguage()));
}

void LocalizationManager::LoadLocalizedText(std::string fileNameTemp) {
    fileName = std::move(fileNameTemp);
    // A newer choice replaces a load still under way.
    StopCoroutine(&LocalizationManager::LoadLocalizedTextCo);
    StartCoroutine(&LocalizationManager::LoadLocalizedTextCo);
}

engine::Routine LocalizationManager::LoadLocalizedTextCo() {
    isReady = false;
    // Cleared before the checks, so a failed load leaves no texts of the previous language behind.
    localizedText = {};
    const std::string path = engine::Files::StreamingAssetsPath() + "/" + fileName;
    // With an error code, is_regular_file answers false on a failure instead of throwing.
    std::error_code ec;
    if (!IsLanguageFile(fileName)) {
        // Only the six files live there; another name could leave the assets folder.
        Log::Error("Cannot find a localization file! (\"" + fileName +
                   "\" is not a language file)");
    } else if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Cannot find a localization file! (" + path + ")");
    } else if (std::optional<std::string> text = engine::Files::ReadFile(path)) {
        dataAsJson = std::move(*text);
        ReadItems(dataAsJson);
    } else {
        Log::Error("Cannot read the localization file " + path);
    }
    // Whatever happened, the table is complete now: the intro waits for this flag.
    isReady = true;
    // The one coroutine keyword in the body: without it the function would be an ordinary one with
    // no Routine to return.
    co_return;
}

void LocalizationManager::ReadItems(const std::string& text) {
    engine::JsonResult parsed = engine::ParseJson(text);
    if (!parsed) {
        Log::Error("The localization file " + fileName + " is not JSON: " + parsed.error);
        return;
    }
    const nlohmann::json* items = engine::JsonMember(*parsed.value, "items");
    if (!items || !items->is_array()) {
        Log::Error("The localization file " + fileName + " has no \"items\" list");
        return;
    }
    int skipped = 0;
    for (const nlohmann::json& item : *items) {
        // Both stay empty for an entry that is not an object, so it is counted as skipped like one
        // without its fields.
        std::optional<std::string> key, value;
        if (item.is_object()) {
            key = engine::JsonString(item, "key");
            value = engine::JsonString(item, "value");
        }
        if (!key || !value) {
            ++skipped;
            continue;
        }
        if (!localizedText.emplace(*key, std::move(*value)).second)
            Log::Warning("The localization file " + fileName + " has the key \"" + *key +
                         "\" twice; the first text is kept");
    }
    if (skipped > 0)
        Log::Warning("The localization file " + fileName + " has " + std::to_string(skipped) +
                     " items without a string key and value; they are left out");
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    // Returned as a copy, so the caller's text outlives a later load that clears the table.
    return it != localizedText.end() ? it->second : missingTextString;
}

std::string LocalizationManager::Lookup(const std::string& key) {
    LocalizationManager* m = instance.get();
    return m ? m->GetLocalizedValue(key) : std::string(kMissingText);
}

}  // namespace velkor
