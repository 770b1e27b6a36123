#pragma once
// What the hub scene's builders hand one another while they build, so no part the scene made is
// searched for afterwards. BuildApartmentScene fills it in order; each part builder reads what
// came before it and adds what it makes.

#include <string>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace velkor {

class AptGUIManager;
class AptManager;
class GlobalGameController;
class MainMenuMovingMenusController;
class ReSkinMainMenu;
class ShareScreenshot;
struct AptTuning;

struct AptBuild {
    const AptTuning* tuning = nullptr;
    GlobalGameController* record = nullptr;
    engine::Canvas* canvas = nullptr;  // the hub's screen canvas
    engine::GameObject* camera = nullptr;
    AptManager* manager = nullptr;
    AptGUIManager* gui = nullptr;
    // ---- Menus and pop-ups (AptMenus.cpp) ----
    engine::GameObject* mainButtons = nullptr;  // the view the apartment slides over
    MainMenuMovingMenusController* mainButtonsMover = nullptr;  // its slide, set up by the room
    engine::Transform* menusRoot = nullptr;  // the menus and pop-ups go under it, the room below
    engine::GameObject* creditsMenu = nullptr;  // the credit pages go into it
    ShareScreenshot* share = nullptr;

    // ---- Settings, statistics, modes and worlds (AptSettingsMenus.cpp) ----

    // ---- The room, furniture, figures, car, slide and credits (AptRoom.cpp) ----
    // The apartment's hero and dog figures, re-dressed when a skin is worn.
    ReSkinMainMenu* heroApartment = nullptr;  // needed by the menus
    ReSkinMainMenu* dogApartment = nullptr;   // needed by the menus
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
