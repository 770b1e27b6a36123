#pragma once
// What the hub scene's builders hand one another while they build, so no part the scene made is
// searched for afterwards. BuildApartmentScene fills it in order; each part builder reads what
// came before it and adds what it makes.

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace velkor {

class AptCameraController;
class AptGUIManager;
class AptManager;
class AptSoundController;
class VibrationManager;
class GlobalGameController;
struct AptTuning;

struct AptBuild {
    const AptTuning* tuning = nullptr;
    GlobalGameController* record = nullptr;
    engine::Canvas* canvas = nullptr;  // the hub's screen canvas
    engine::GameObject* camera = nullptr;
    AptManager* manager = nullptr;
    AptGUIManager* gui = nullptr;
    AptCameraController* cameraController = nullptr;
    AptSoundController* sound = nullptr;  // the hub's sources and its bark sets
    VibrationManager* haptics = nullptr;
    // ---- Menus and pop-ups (AptMenus.cpp) ----

    // ---- Settings, statistics, modes and worlds (AptSettingsMenus.cpp) ----

    // ---- The room, furniture, figures, car, slide and credits (AptRoom.cpp) ----
};

// The main buttons, every menu and pop-up of the menus half, the loading panel and blockers.
void BuildAptMenus(AptBuild& build);
// The settings, scheme chooser, language pop-up, statistics page, mode and world buttons.
void BuildAptSettingsMenus(AptBuild& build);
// The apartment view with its furniture, figures and confetti, the car, the slide, the credits.
void BuildAptRoom(AptBuild& build);

}  // namespace velkor
