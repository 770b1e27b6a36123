#pragma once
// What saving and loading need of the skin catalogue, which lives in a later library. The
// catalogue installs itself in SkinService::current; until one does, no skin choice is saved
// or applied.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class SkinService : public engine::Component {
  public:
    static inline engine::Ref<SkinService> current;

    // The catalogue is built and sorted, so skins can be chosen by id.
    virtual bool skinsHalfInitialized() const = 0;
    // The catalogue is complete, every skin's kind known (the dog waits for it).
    virtual bool skinsInitialized() const { return skinsHalfInitialized(); }
    // The chosen dog skin's kind: 0 large dog, 1 medium, 2 small, 4 every hero skin, 5 the cat.
    virtual int currentDogType() const { return 0; }
    // How many skins the player has unlocked (an achievement counts them).
    virtual int unlockedSkinCount() const { return 0; }
    virtual int currentPlayerSkinId() const = 0;
    virtual int currentDogSkinId() const = 0;
    virtual int lastUsedPlayerSkinId() const = 0;
    virtual int lastUsedDogSkinId() const = 0;
    // An id that matches no skin must leave that choice unchanged: ids come from save files.
    virtual void SetPlayerSkinById(int id) = 0;
    virtual void SetDogSkinById(int id) = 0;
    virtual void SetLastUsedPlayerSkinById(int id) = 0;
    virtual void SetLastUsedDogSkinById(int id) = 0;
};

}  // namespace velkor
