#pragma once
// The run scene's speech subtitles: the hero's lines and the dog's bark on the run canvas.
// Each list of hero lines has as many entries, in the same order, as the sound controller's
// matching voice clips: the counts below are the ones both sides build to.
#include <string>
#include <vector>

#include "game/scenes/RunBuild.h"
#include "game/screens/SubtitleFollow.h"

namespace velkor {

constexpr int kKillEnemyLines = 6;
constexpr int kSpotShooterLines = 3;  // only the first one has a subtitle
constexpr int kSpotEnemyLines = 5;
constexpr int kMeetFriendLines = 3;
constexpr int kPowerupStartLines = 4;

// Makes "PlayerSubtitles" and "DogSubtitles" on the run canvas and puts them in `build`.
void BuildRunSubtitles(RunBuild& build, const SubtitlesTuning& hero, const SubtitlesTuning& dog);

// What the subtitles rely on: their canvas and every line the sound controller can ask for.
std::vector<std::string> CheckRunSubtitles(const RunBuild& build);

}  // namespace velkor
