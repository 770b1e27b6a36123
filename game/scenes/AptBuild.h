#pragma once
// What the hub scene's builders hand one another while they build, so no part the scene made is
// searched for afterwards. BuildApartmentScene fills it in order; each part builder reads what
// came before it and adds what it makes.

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace velkor {

class AptFurnitureManager;
class AptCameraController;
class AptGUIManager;
class AptSoundController;
class CreditsManager;
class MainMenuKITTController;
class MainMenuMovingMenusController;
class ReSkinMainMenu;
class UIConfetti;
class AptManager;
class VibrationManager;
class GlobalGameController;
class ShareScreenshot;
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
    // The view the apartment slides over: made by the room on its sliding panel, filled here.
    engine::GameObject* mainButtons = nullptr;
    engine::Transform* menusRoot = nullptr;  // the menus and pop-ups go under it, the room below
    engine::GameObject* creditsMenu = nullptr;  // the room's credit pages; the links go in too
    ShareScreenshot* share = nullptr;

    // ---- Settings, statistics, modes and worlds (AptSettingsMenus.cpp) ----
    engine::GameObject* settingsMenu = nullptr;
    engine::GameObject* statsMenu = nullptr;
    engine::GameObject* controlsPopUp = nullptr;
    engine::GameObject* languagePopUp = nullptr;
    engine::GameObject* gameModesPopUp = nullptr;

    // ---- The room, furniture, figures, car, slide and credits (AptRoom.cpp) ----
    // Read by the room when set before it: the menu music the slide turns down (the hub's
    // sounds are `sound` above).
    engine::AudioSource* menuMusic = nullptr;
    // The panel that slides: the main buttons sit in mainButtons (its resting screen), the
    // apartment view one screen below them.
    engine::GameObject* movingMenus = nullptr;
    engine::GameObject* apartmentView = nullptr;
    MainMenuMovingMenusController* slide = nullptr;
    MainMenuKITTController* kitt = nullptr;
    AptFurnitureManager* furniture = nullptr;
    UIConfetti* confetti = nullptr;
    // The apartment's hero and dog, re-dressed by the customize menu on a wear.
    ReSkinMainMenu* heroApartment = nullptr;
    ReSkinMainMenu* dogApartment = nullptr;
    // The credits' pager, in creditsMenu.
    CreditsManager* credits = nullptr;
};

// The main buttons, every menu and pop-up of the menus half, the loading panel and blockers.
void BuildAptMenus(AptBuild& build);
// The menus half's preconditions: its panels made and bound, every link set a web or mail address
// (an empty one is allowed: its button opens nothing).
std::vector<std::string> CheckAptMenus(const AptBuild& build);
// The settings, scheme chooser, language pop-up, statistics page, mode and world buttons.
void BuildAptSettingsMenus(AptBuild& build);
// The apartment view with its furniture, figures and confetti, the car, the slide, the credits.
void BuildAptRoom(AptBuild& build);

}  // namespace velkor
