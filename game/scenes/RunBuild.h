#pragma once
// What the run scene's builders hand one another while they build, so no part the scene made is
// searched for afterwards. BuildRunScene fills it in order; each part builder reads what came
// before it and adds what it makes.
#include <vector>

#include "game/run/PropDice.h"

namespace engine {
class Canvas;
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace velkor {

class CameraController;
class DogController;
class DogSubtitlesController;
class SoundController;
class EnemyCues;
class EnemyGenerator;
class EnvironmentManager;
class GameManager;
class MiscGenerator;
class ObjectPooler;
class PowerupManager;
class GlobalGameController;
class GUIManager;
class PlayerController;
class PlayerActionButton;
class PlayerSubtitlesController;
class ScoreManager;
class ShareScreenshot;

struct RunBuild {
    int world = 0;
    GlobalGameController* record = nullptr;
    engine::Canvas* canvas = nullptr;  // the run screens' canvas
    GameManager* manager = nullptr;
    PlayerController* hero = nullptr;
    engine::GameObject* camera = nullptr;
    CameraController* cameraController = nullptr;
    ScoreManager* score = nullptr;
    DogController* dog = nullptr;
    PowerupManager* powerups = nullptr;
    MiscGenerator* misc = nullptr;
    // One meet card per friend kind, hidden, for the run screens to show.
    std::vector<engine::GameObject*> meetFriendCards;
    // Made before the run controller, so it hears the controller's first signals.
    GUIManager* gui = nullptr;
    // The on-screen button layouts (control schemes 1 to 3), the friend button and the laser
    // energy pips, which the run screens show and hide.
    engine::GameObject* buttonControls[3] = {nullptr, nullptr, nullptr};
    engine::GameObject* friendsButtonControls = nullptr;
    engine::GameObject* shotsIndicator = nullptr;
    // Adds the on-screen action button of the scene's kind of hero; null adds the run's.
    using ActionButtonMaker = PlayerActionButton* (*)(engine::GameObject&);
    ActionButtonMaker actionButton = nullptr;
    // The flying pixel icons' pools, one per pixel size.
    std::vector<ObjectPooler*> flyingPixelsVfxPools;
    EnemyGenerator* enemies = nullptr;      // the spawner level generation calls
    EnemyCues* enemyCues = nullptr;         // what the enemies tell sound and screens
    std::vector<ObjectPooler*> enemyPools;  // every enemy and hostile-shot pool
    // The speech subtitles, for the run's sound controller to speak through.
    PlayerSubtitlesController* heroSubtitles = nullptr;
    DogSubtitlesController* dogSubtitles = nullptr;
    SoundController* sound = nullptr;  // drives the subtitles
    // Texts of the run screens that the UI effects decorate.
    engine::Text* startMenuTitle = nullptr;
    engine::Text* startMenuHint = nullptr;
    // The screenshot sharing, on the run controller's object.
    ShareScreenshot* share = nullptr;
    // The props' shared dice (smoke and fire, billboards, bonus-level actors).
    PropDicePtr propDice;
    // The camera's sky and the background the environment's rows ride on, and the environment.
    engine::SpriteRenderer* sky = nullptr;
    engine::GameObject* background = nullptr;
    EnvironmentManager* environment = nullptr;
};

}  // namespace velkor
