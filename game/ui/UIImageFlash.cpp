/*
 * Each flash turns the flag over, image or not, and shows the image when it is true.
 */
#include "game/ui/UIImageFlash.h"

#include "engine/core/GameObject.h"

namespace velkor {

void UIImageFlash::Flash() {
    engine::Image* image = myImage_.get();
    flashingOn = !flashingOn;
    if (image) image->SetEnabled(flashingOn);
}

}  // namespace velkor
