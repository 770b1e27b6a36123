#pragma once
// A localised UI text: shows its key's text from the language table on the text component of
// the same object, at its start and whenever it is told to update.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace velkor {

class LocalizedText : public engine::Component {
  public:
    std::string key;

    // A text made while the table is ready shows its words from the first frame it is drawn.
    void Awake() override;
    void Start() override { UpdateText(); }
    void UpdateText();

    const std::string& returnedText() const { return returnedText_; }

    // The file's written "\n" (backslash, n) made a line break.
    static std::string WithLineBreaks(std::string_view value);

  private:
    std::string returnedText_;
};

}  // namespace velkor
