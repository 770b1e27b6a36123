/*
 * Turns a button press into one call on the run controller or the run screens, followed by a
 * sound. The table, expanded from the header's button list, gives Press the member pointer to call
 * and the sound to play. The target is looked up in the global record at press time; when it is
 * missing, a warning is logged and the sound still plays.
 */
#include "game/screens/GUIButtons.h"

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "game/run/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

using RunOp = void (GameManager::*)();
using ScreensOp = void (GUIManager::*)();

// The table passes an operation through both filters. For &GameManager::PauseGame this one returns
// the pointer and ScreensTarget returns null, so the class named in the list decides which Row
// field is filled.
template <class T>
constexpr RunOp RunTarget(void (T::*op)()) {
    if constexpr (std::is_same_v<T, GameManager>)
        return op;
    else
        return nullptr;
}
template <class T>
constexpr ScreensOp ScreensTarget(void (T::*op)()) {
    if constexpr (std::is_same_v<T, GUIManager>)
        return op;
    else
        return nullptr;
}

}  // namespace

const std::array<GUIButtons::Row, GUIButtons::kHandlerCount>& GUIButtons::Table() {
    static const std::array<Row, kHandlerCount> rows{{
#define VELKOR_RUN_BUTTON_ROW(name, target, op, sound)                                     \
    {Handler::name, #name, RunTarget(&target::op), ScreensTarget(&target::op), UISound::sound},
        VELKOR_RUN_BUTTONS(VELKOR_RUN_BUTTON_ROW)
#undef VELKOR_RUN_BUTTON_ROW
    }};
    return rows;
}

void GUIButtons::UISelectSound() {
    if (uiSelect) uiSelect->Play();
}

void GUIButtons::UIErrorSound() {
    if (uiError) uiError->Play();
}

void GUIButtons::Press(Handler handler) {
    // The handler's value is its row index, because the enum and the table expand the same list in
    // the same order.
    const Row& row = Table()[static_cast<std::size_t>(handler)];
    GlobalGameController* c = Record();
    if (row.run) {
        if (GameManager* run = c ? c->theGameManager.get() : nullptr)
            (run->*row.run)();
        else
            engine::Log::Warning(std::string(row.name) + ": no run controller to forward to");
    } else if (row.screens) {
        if (GUIManager* gui = c ? c->theGUIManager.get() : nullptr)
            (gui->*row.screens)();
        else
            engine::Log::Warning(std::string(row.name) + ": no run screens to forward to");
    }
    PlayAfter(row.sound);
}

void GUIButtons::HideGenericPopUp(engine::GameObject* menu) {
    GlobalGameController* c = Record();
    if (GUIManager* gui = c ? c->theGUIManager.get() : nullptr)
        gui->ClosePopUp(menu, false);
    else
        engine::Log::Warning("HideGenericPopUp: no run screens to forward to");
    PlayAfter(UISound::Select);
}

void GUIButtons::PlayAfter(UISound sound) {
    if (sound == UISound::Warning) {
        UIErrorSound();
        return;
    }
    UISelectSound();
    // A warning has returned above, so the pulse can only follow the select sound.
    if (sound == UISound::SelectThenPulse) PlayHaptic(engine::HapticCue::Selection);
}

}  // namespace velkor
