/*
 * Each flash turns the flag over, even with no text to colour, and the flag picks the colour.
 */
#include "game/ui/UITextFlash.h"

#include "engine/core/GameObject.h"

namespace velkor {

void UITextFlash::Flash() {
    currentlyStartColor_ = !currentlyStartColor_;
    if (engine::Text* text = myText_.get())
        text->color = currentlyStartColor_ ? tuning.startColor : tuning.otherColor;
}

}  // namespace velkor
