#pragma once
// The tutorial course's populated parts, each built by its own file after the course is laid.
#include <string>
#include <vector>

namespace velkor {

class TutorialMiscController;
struct TutorialFriendsTuning;

struct RunBuild;
struct TutorialBuild;
struct TutorialTuning;

// TutorialEnemies.cpp, before the sound: the tutorial explosion generator (also the record's
// run generator, for the hero's flashes) and the cues the enemies speak through.
void BuildTutorialEffects(RunBuild& build, const TutorialTuning& t);
// TutorialEnemies.cpp: the runner, jumper and shooter of their pages and the enemy shots.
void BuildTutorialEnemies(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t);
// Their places and pools, for the scene check.
std::vector<std::string> CheckTutorialEnemies(const TutorialTuning& t);
// TutorialScene.cpp: a one-way platform of the course whose walking surface is `top`.
void LayTutorialPlatform(float left, float right, float top, float thickness);
// TutorialFriends.cpp: the powerup page's pickup and manager, the cage, the meet-friend card,
// the rolling friend and the friend page's low runner, and the dog.
void BuildTutorialFriends(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t);
// What the friend pages rely on: their values, and the friend sequence's pools (when built).
std::vector<std::string> CheckTutorialFriends(const TutorialFriendsTuning& t,
                                              const TutorialMiscController* misc);

}  // namespace velkor
