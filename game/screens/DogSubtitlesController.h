#pragma once
// The dog's subtitle: its bark (or the cat's meow) beside the dog on the run canvas for 1 s.
#include <string>

#include "game/audio/Subtitles.h"
#include "game/screens/SubtitleFollow.h"

namespace velkor {

class DogSubtitlesController final : public DogSubtitles, public SubtitleFollow {
  public:
    static constexpr int kCatType = 5;

    std::string viruvSubtitleText;
    std::string catSubtitleText;

    DogSubtitlesController();

    void Awake() override;
    // Hears the friends' power start, which silences every speaker at once.
    void Start() override;
    void LateUpdate() override;

    void ShowSubtitleText() override;
    void HideSubtitleNow() override;
    void HideSubtitle();

    // The dog's own offsets and its shorter line.
    static SubtitlesTuning DefaultTuning();
};

}  // namespace velkor
