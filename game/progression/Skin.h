#pragma once
// One wearable skin of the hero or the dog: a sprite sheet whose sprites carry the default
// sheet's names. The catalogue, the manager's lists and the worn-skin fields share each object.
#include <memory>
#include <string>

#include "game/state/SaveData.h"

namespace velkor {

class Skin {
  public:
    static constexpr int kPlayer = 0;
    static constexpr int kDog = 1;
    static constexpr int kHeroType = 4;  // typeOfDog of every hero skin
    static constexpr int kCatType = 5;

    int id = 0;           // 1001.. hero, 2001.. dog
    int playerOrDog = 0;  // kPlayer or kDog
    std::string spritesheet;
    std::string storeName;
    std::shared_ptr<SkinSaveData> saveData;
    int typeOfDog = 0;
};

using SkinPtr = std::shared_ptr<Skin>;

// Where every skin sheet lives, and each kind's default sheet.
inline constexpr const char* kSkinSheetFolder = "Art/PlayerSkins/";
inline constexpr const char* kDefaultPlayerSheet = "player_spritesheet_01";
inline constexpr const char* kDefaultDogSheet = "dog_spritesheet_01";

}  // namespace velkor
