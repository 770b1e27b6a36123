#pragma once
// The interface texts of one language at a time: chooses the language file, reads it from the
// streaming assets into a key-to-text table and answers lookups. One service for the whole
// process; it lives on the first scene's persistent object.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class LocalizationManager : public engine::Component {
  public:
    static engine::Ref<LocalizationManager> instance;

    // The six language files, English first.
    static constexpr const char* kLanguageFiles[] = {
        "localizedText_en.json", "localizedText_ru.json", "localizedText_de.json",
        "localizedText_pr.json", "localizedText_es.json", "localizedText_it.json",
    };
    static constexpr const char* kMissingText = "TEXT NOT FOUND!";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The stored "LanguageFile" when it names one of the six files, else the system language's.
    void AutoSetLanguage();
    void LoadLocalizedText(std::string fileNameTemp);
    // The key's text as the file writes it ("\n" still two characters), or "TEXT NOT FOUND!".
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }
    const std::string& currentFileName() const { return fileName; }

    // The file for a stored setting (absent when there is none) and a system language's English
    // name. A stored name counts only when it is one of the six files.
    static std::string ChooseLanguageFile(const std::optional<std::string>& stored,
                                          std::string_view systemLanguage);
    static bool IsLanguageFile(std::string_view name);
    // The service's text for a key, or "TEXT NOT FOUND!" when there is no service.
    static std::string Lookup(const std::string& key);

  private:
    engine::Routine LoadLocalizedTextCo();
    // Adds the items of a file's text; whatever parsed before a fault is kept.
    void ReadItems(const std::string& text);

    std::string fileName;
    std::unordered_map<std::string, std::string> localizedText;
    std::string dataAsJson;
    bool isReady = false;
    std::string missingTextString = kMissingText;
};

}  // namespace velkor
