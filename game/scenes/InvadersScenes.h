#pragma once
// Builders of the arcade's three scenes and the pieces they share (art, templates, the camera,
// the table, the on-screen pads).
#include <string>

#include "engine/core/Prefab.h"
#include "engine/render/SpriteSheet.h"
#include "game/scenes/InvadersTuning.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace velkor {

class HighScoresViewManager;

inline constexpr const char* kArcadeSheet = "Art/Arcade/arcade";

void BuildInvadersGameStart(const InvadersTuning& t = {});
void BuildInvadersGamePlay(const InvadersTuning& t = {});
void BuildInvadersGameOver(const InvadersTuning& t = {});

namespace invaders {

engine::SpriteSheetPtr Sheet();
// The camera with the fade-in and the exit; returns its object.
engine::GameObject* BuildCamera(const InvadersTuning& t);
engine::Canvas* BuildCanvas(const std::string& name);
// An arcade scene's start: its tuning checked, then its camera and canvas. A refused scene keeps
// only a camera, so "Exit" still goes home, and gets no canvas.
struct Stage {
    engine::GameObject* camera = nullptr;
    engine::Canvas* canvas = nullptr;
};
Stage BeginScene(const char* scene, const InvadersTuning& t);
// A text on the canvas; with a key, its words come from the localisation table.
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& key,
                    int size, engine::Vector2 at, engine::Vector2 box);
// Left/right, up/down (with `letters`), fire and exit areas for touch.
void BuildTouchPads(engine::Transform& canvas, bool letters);

engine::Prefab InvaderTemplate(const InvadersTuning& t, int kind);
engine::Prefab CannonMissileTemplate(const InvadersTuning& t);
engine::Prefab EnemyMissileTemplate(const InvadersTuning& t);
engine::Prefab InvaderExplosion(const InvadersTuning& t);
engine::Prefab CannonExplosion(const InvadersTuning& t);
engine::GameObject* BuildCannon(const InvadersTuning& t, bool autoMode);
// The table view under the canvas with its rows laid out from the top.
HighScoresViewManager* BuildTable(const InvadersTuning& t, engine::Transform& canvas);

}  // namespace invaders
}  // namespace velkor
