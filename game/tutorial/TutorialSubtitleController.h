#pragma once
// The tutorial hero's subtitle: the run's hero subtitle over the tutorial's hero and camera. A
// line silenced at once stays on an active object, so the next voice line shows without the
// sound controller having to wake it; the tutorial hero never dies, so the follow never stops.
#include "game/screens/PlayerSubtitlesController.h"

namespace velkor {

class TutorialSubtitleController : public PlayerSubtitlesController {
  public:
    void HideSubtitleNow() override;
    void LateUpdate() override;
};

}  // namespace velkor
