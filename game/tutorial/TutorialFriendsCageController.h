#pragma once
// The cage of the cage page and its meet-friend card: the run's cage and card, except that the
// cage settles anew on every enable, stays through a bonus level and frees its friend through
// the tutorial's friend sequence; the card moves while the tutorial runs.
#include "game/companions/FriendsCage.h"
#include "game/companions/MeetFriendController.h"

namespace velkor {

class TutorialFriendsCageController : public FriendsCageController {
  protected:
    bool ResetsOnEnable() const override { return true; }
    bool RemovedInBonus() const override { return false; }
    void Open() override;
};

class TutorialMeetFriendController : public MeetFriendController {
  protected:
    bool Animates() const override;
};

}  // namespace velkor
