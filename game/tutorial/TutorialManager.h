#pragma once
// The tutorial's sequencer: the course is cut into one segment per page, and each time the hero
// crosses the start of the next segment it either opens the next page (the current page's task
// is done) or sends the hero back to try again. It owns the hero's permissions, turns the action
// reports into page completion, rewinds on a kill box (the tutorial has no death), and runs
// pause, resume, restart and leaving.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velkor {

class TutorialGUIManager;
class TutorialCameraController;
class TutorialPlayerController;

// Scene-authored: where each step's segment begins (steps 0 to 15).
struct TutorialManagerTuning {
    std::vector<float> tutorialStepsStartXPos;
};

class TutorialManager : public engine::Component {
  public:
    static constexpr int kLastStep = 16;
    static constexpr int kSteps = 16;  // entries tutorialStepsStartXPos must have
    // Lane heights the hero and the dog are placed at.
    static constexpr float kRowHeights[3] = {-4.7f, -1.78f, 1.15f};
    static constexpr float kPageTimeScale = 0.1f;
    static constexpr float kRewindLead = 10;

    TutorialManagerTuning tuning;
    engine::Ref<TutorialGUIManager> tutorialGUIManager;
    engine::Ref<TutorialCameraController> tutorialCameraController;
    int currentTutorialStep = 0;
    bool cancelAxisInUse = false;
    bool allowJumping = false;
    bool allowDoubleJumping = false;
    bool allowFalling = false;
    bool allowShooting = false;
    bool allowFriend = false;
    bool allowNextStep = true;
    engine::Ref<engine::GameObject> bikeyMike;  // the friend page's low runner, once seen
    float timeScaleStore = 1;
    int currentScene = -1;

    void Start() override;
    void Update() override;

    // Reports; each acts only at its own steps.
    void PlayerJumped();
    void PlayerDoubleJumped();
    void PlayerFell();
    void PlayerShot();
    void PlayerDashed();
    void PowerupPickedUp();
    void FriendUsed();

    // A kill box: back to the segment's start, nothing lost.
    void PlayerDead();

    void PlacePlayerOnARow(int row);
    void MovePlayerToRow(int row);
    void MakeInvincibleForASecond();
    void EndInvincibility();
    void HideTutorialText();

    void BackToGame();
    void PauseGame();
    void BeforeResumeGame();
    void ResumeGame();
    void ResetFromPause();
    void LoadApartmentFromPause();
    void QuitGame();

    // Every time-scale change of a page, the meet card or the friend power goes here: while
    // paused it is kept for the resume instead of unfreezing the pause.
    void SetTimeScale(float scale);

    // X of a step's segment start, false when the list has no entry for it.
    bool StepX(int step, float& x) const;
    bool leaving() const { return leaving_; }

  private:
    void Advance();
    void Rewind();
    // Hero to (x, y) and dog to (x + dogDx, y) with the hero's vertical velocity stopped; a NaN
    // height keeps each one's own.
    void Place(float x, float y, float dogDx);
    engine::Routine ConfirmPlayerPlacementOnARow(int row);
    engine::Routine WaitForFade();

    bool leaving_ = false;
};

}  // namespace velkor
