#pragma once
// The tutorial enemies' scene values: where each stands on the course, their speeds and shots.
namespace velkor {

struct TutorialEnemiesTuning {};

}  // namespace velkor
