#pragma once
// The run scene's speech subtitles: the hero's lines and the dog's bark on the run canvas.
// Each list of hero lines has as many entries, in the same order, as the sound controller's
// matching voice clips: the counts below are the ones both sides build to.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/audio/RunLines.h"
#include "game/scenes/RunBuild.h"
#include "game/screens/SubtitleFollow.h"

namespace velkor {

// The words are the voice lines' own, so the two never differ in number or order.
constexpr int kKillEnemyLines = std::size(lines::kKillEnemy);
constexpr int kSpotShooterLines = std::size(lines::kSpotShooter);  // only the first is shown
constexpr int kSpotEnemyLines = std::size(lines::kSpotEnemy);
constexpr int kMeetFriendLines = std::size(lines::kMeetFriend);
constexpr int kPowerupStartLines = std::size(lines::kPowerupStart);

// The hero's line object `name` on `canvas` with every line filled in; `make` adds the scene's
// kind of controller to it (the run's when empty).
using HeroSubtitlesMaker = std::function<PlayerSubtitlesController*(engine::GameObject&)>;
PlayerSubtitlesController* BuildHeroSubtitles(engine::Canvas& canvas, const SubtitlesTuning& hero,
                                              const char* name,
                                              const HeroSubtitlesMaker& make = {});

// Makes "PlayerSubtitles" and "DogSubtitles" on the run canvas and puts them in `build`.
void BuildRunSubtitles(RunBuild& build, const SubtitlesTuning& hero, const SubtitlesTuning& dog);

// What the subtitles rely on: their canvas and every line the sound controller can ask for.
std::vector<std::string> CheckRunSubtitles(const RunBuild& build);

}  // namespace velkor
