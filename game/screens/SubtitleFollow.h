#pragma once
// What the hero's and the dog's subtitles share: a line on the run canvas beside its speaker,
// shown until its own hide timer (a newer line's timer wins over an older one's), and a follow
// that keeps the x with the speaker at once and eases the height.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace velkor {

class CameraController;

// A speaker's subtitle values, authored with the scene. The offsets are canvas units from the
// speaker's screen point, one per screen shape.
struct SubtitlesTuning {
    float heightDamping = 6;  // share of the height gap closed per second of game time
    engine::Vector3 posCorrectionVector{7, 82, 0};      // wider than 1.65 : 1
    engine::Vector3 posCorrectionVector1610{7, 27, 0};  // strictly between 1.55 and 1.65
    engine::Vector3 posCorrectionVector43{7, -8, 0};    // every other shape
    float hideDelay = 2;  // game seconds a line stays up
};

class SubtitleFollow {
  public:
    static constexpr float kWideAspect = 1.65f;
    static constexpr float kNarrowAspect = 1.55f;

    engine::Ref<engine::Canvas> theCanvas;  // its scale turns pixels into canvas units
    SubtitlesTuning tuning;

    // The offset for a screen of `aspect`; both band edges count as 4:3.
    static engine::Vector3 OffsetFor(float aspect, const SubtitlesTuning& t);

    bool following() const { return follow; }

  protected:
    // Takes the object's own rectangle and text and clears the text.
    void TakeOwnParts(engine::GameObject& self);
    // Shows `line` and counts it; the caller schedules its hide.
    void ShowLine(const std::string& line);
    // One hide timer ran out: the line goes only when no newer one is waiting.
    void CountHide();
    // Hides at once and levels the counters; the caller cancels its pending hides.
    void ClearNow();
    // Moves the line beside `screenPoint` (pixels) for a screen of `aspect`, over `dt` game
    // seconds.
    void Follow(engine::Vector3 screenPoint, float aspect, float dt);
    // The bonus level and the hero's death hide every line at once.
    static bool Silenced();
    // While a line shows, follows the speaker whose screen point the run camera gives by `point`,
    // on this frame's game time.
    void FollowOnCamera(engine::Vector3 (CameraController::*point)() const);
    // While a line shows, follows the speaker whose screen point `cam` gives by `point`, on this
    // frame's game time, whatever the record says of the hero.
    void FollowOn(const CameraController* cam, engine::Vector3 (CameraController::*point)() const);

    engine::Ref<engine::RectTransform> myRectTransform;
    engine::Ref<engine::Text> subtitleText;
    engine::Vector3 posAdjustedToScale{};
    int showSubtitleCounter = 0;
    int hideSubtitleCounter = 0;
    bool follow = false;
    float currentHeight = 0;

  private:
    void SetText(const std::string& line);
};

}  // namespace velkor
