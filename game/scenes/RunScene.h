#pragma once
// The run scenes "Endless_1" (world 0) and "Endless_2" (world 1): the hero with its body and
// colliders, the hand-placed course, the start and destruction points, the camera and the run
// controller. Runs inside a scene build (a construction scope).
#include "game/scenes/RunCompanions.h"
#include "game/scenes/RunEnemies.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/RunWorld.h"

namespace velkor {

class PlayerController;

// The hero's figure, body, colliders, shield, effects and sounds, with the controller the scene's
// kind of hero brings; the run and the tutorial build it the same way.
struct HeroBody {
    PlayerControllerTuning moves;
    float mass = 1;
    float gravityScale = 3;
};
engine::GameObject* BuildHeroFigure(const HeroBody& body, engine::Vector3 start,
                                    PlayerController& (*addController)(engine::GameObject&));

// A scene that breaks a precondition (see SceneValidator.h) is refused.
void BuildRunScene(int world, const RunTuning& tuning = RunTuning{},
                   const RunWorldTuning& worldTuning = RunWorldTuning{},
                   const EnemiesTuning& enemies = EnemiesTuning{},
                   const FriendsTuning& friends = FriendsTuning{});

}  // namespace velkor
