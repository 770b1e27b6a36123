#pragma once
// The hero's subtitles: the line of each voice the run's sound controller plays, beside the hero
// on the run canvas for 2 s. The tutorial's hero subtitle derives from it and replaces the
// operations from the creation hook to the per-frame hook, so their order here is kept.
#include <string>
#include <vector>

#include "game/audio/Subtitles.h"
#include "game/screens/SubtitleFollow.h"

namespace velkor {

class PlayerSubtitlesController : public HeroSubtitles, public SubtitleFollow {
  public:
    // The lines, in the order of the sound controller's matching voice clips.
    std::vector<std::string> killEnemyTexts;
    std::vector<std::string> spotShooterTexts;
    std::vector<std::string> spotEnemyTexts;
    std::vector<std::string> meetFriendTexts;
    std::vector<std::string> powerupStartTexts;
    std::string shieldStartText;
    std::string shieldEndText;
    std::string startGameNormalText;
    std::string startGameHardcoreText;
    std::string antiZudizText;

    void Awake() override;
    virtual void NewSubtitleText(const std::string& textToSet);
    virtual void HideSubtitle();
    void HideSubtitleNow() override;
    void LateUpdate() override;

    void KilledEnemy(int index) override;
    void SpottedShooter(int index) override;
    void SpottedEnemy(int index) override;
    void ShieldStarted() override;
    void ShieldEnded() override;
    void StartedGame(const std::string& mode) override;
    void MetAntiZudiz() override;
    void MetFriend(int index) override;
    void PowerupStarted(int index) override;

    // Hears the friends' power start, which silences every speaker at once.
    void Start() override;

  private:
    // The line at `index` of `lines`; an index the list lacks shows nothing.
    void LineAt(const std::vector<std::string>& lines, int index);
};

}  // namespace velkor
