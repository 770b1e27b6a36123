#pragma once
// What the run's sound controller asks of the speech subtitles, which live with the screens: a
// voice line plays and its subtitle shows, by the line's index in its family. The screens'
// subtitle controllers derive from these; the scene builder hands them to the sound controller.
#include <string>

#include "engine/core/Component.h"

namespace velkor {

class HeroSubtitles : public engine::Component {
  public:
    virtual void KilledEnemy(int index) = 0;
    virtual void SpottedShooter(int index) = 0;
    virtual void SpottedEnemy(int index) = 0;
    virtual void ShieldStarted() = 0;
    virtual void ShieldEnded() = 0;
    // "hardcore" shows the hardcore start line; any other text the normal one.
    virtual void StartedGame(const std::string& mode) = 0;
    virtual void MetAntiZudiz() = 0;
    virtual void MetFriend(int index) = 0;
    virtual void PowerupStarted(int index) = 0;
    // A friend's power is showing: whatever the hero says goes at once.
    virtual void HideSubtitleNow() {}
};

class DogSubtitles : public engine::Component {
  public:
    virtual void ShowSubtitleText() = 0;
    virtual void HideSubtitleNow() = 0;
};

}  // namespace velkor
