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

// TutorialEnemies.cpp: the runner, jumper and shooter of their pages, the enemy shots and the
// tutorial explosion generator.
void BuildTutorialEnemies(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t);
// TutorialFriends.cpp: the powerup page's pickup and manager, the cage, the meet-friend card,
// the rolling friend and the friend page's low runner, and the dog.
void BuildTutorialFriends(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t);
// What the friend pages rely on: their values, and the friend sequence's pools (when built).
std::vector<std::string> CheckTutorialFriends(const TutorialFriendsTuning& t,
                                              const TutorialMiscController* misc);

}  // namespace velkor
