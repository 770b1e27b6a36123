/*
 * Sets a button's picture once at start, trying the button's target graphic first and an image on
 * the same object second.
 */
#include "game/services/GameCenterIconChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace velkor {

void GameCenterIconChooser::Start() {
    button = GetComponent<engine::Button>();
    engine::Image* image = nullptr;
    if (engine::Button* b = button.get())
        image = dynamic_cast<engine::Image*>(b->targetGraphic.get());
    // Reached without a button, without a target graphic, or when that graphic is no Image.
    if (!image) image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("GameCenterIconChooser on " + gameObject().name() + ": no button image");
        return;
    }
    image->sprite = androidIcon;
}

}  // namespace velkor
