/*
 * Looks the key up in the language table, turns written line breaks into real ones, keeps the
 * result and puts it on the text component if the object has one.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/LocalizationManager.h"

namespace velkor {

std::string LocalizedText::WithLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The bounds test comes before the look at the next character, so a lone backslash at the
        // end is copied as it is.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

void LocalizedText::Awake() {
    // Without a key yet (a text being made by code) the start shows it.
    if (key.empty()) return;
    if (LocalizationManager* m = LocalizationManager::instance.get(); m && m->GetIsReady())
        UpdateText();
}

void LocalizedText::UpdateText() {
    returnedText_ = WithLineBreaks(LocalizationManager::Lookup(key));
    if (auto* text = GetComponent<engine::Text>()) text->text = returnedText_;
}

}  // namespace velkor
