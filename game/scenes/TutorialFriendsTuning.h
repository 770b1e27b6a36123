#pragma once
// The tutorial's powerup, cage, friend and friend-page low runner: places, pools and colours.
namespace velkor {

struct TutorialFriendsTuning {};

}  // namespace velkor
