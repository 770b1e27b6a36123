#pragma once
// The polaroid card that introduces a freed friend. The game's time stands still meanwhile, so
// the card moves on real time: it slides in from the upper right while shrinking from 3 to 1 and
// tilting from -30 to 20 degrees (0.5 s), rests (1.5 s), and leaves to the right tilting to 170
// degrees (0.35 s). Then it hides and tells the run screens the card is done.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Image.h"

namespace velkor {

class MeetFriendController : public engine::Component {
  public:
    bool moveIn = false, waitForMoveOut = false, moveOut = false;
    float timeForMoveIn = 0.5f, timeToWait = 1.5f, timeForMoveOut = 0.35f;
    float moveInTime = 0, waitTime = 0, moveOutTime = 0;
    float currentSpriteMovePosX = 0, currentSpriteMovePosY = 0, currentSpriteMovePosZ = 0;
    float currentSpriteScale = 0;
    engine::Vector3 defaultPos{40, 80, 0}, moveInPos{-90, 31, 0}, moveOutPos{600, 31, 0};
    float defaultScale = 3, moveInScale = 1;
    engine::Vector3 rotation{};
    float defaultRotation = -30, moveInRotation = 20, moveOutRotation = 170;

    // The card has left: the screens resume the game (GUIManager.EndMeetFriend).
    engine::Signal<> onEndMeetFriend;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  protected:
    // Whether an enabling starts the card's motion: in a started run (the tutorial's card: while
    // the tutorial runs).
    virtual bool Animates() const;

  private:
    void Apply(engine::Vector3 position, float scale, float tilt);
    engine::Ref<engine::Image> myImage;
};

}  // namespace velkor
