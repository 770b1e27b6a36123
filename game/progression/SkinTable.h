#pragma once
// The 45 skins in catalogue order: the hero's by id, then the dog's.
#include <span>
#include <string>
#include <string_view>

namespace velkor {

struct SkinRow {
    int playerOrDog;  // 0 hero, 1 dog
    std::string_view storeName;
    int typeOfDog;  // 4 hero, 0 dog, 5 the cat
};

inline constexpr int kPlayerSkinCount = 24;
inline constexpr int kDogSkinCount = 21;
inline constexpr int kFirstPlayerSkinId = 1001;
inline constexpr int kFirstDogSkinId = 2001;

std::span<const SkinRow> SkinTable();

// "skin" + id: the key of a skin's record in the saved skin data.
std::string SkinKey(int id);
// The sheet of the n-th skin (1-based) of a kind: "player_spritesheet_07", "dog_spritesheet_21".
std::string SkinSheetName(int playerOrDog, int numberInKind);

}  // namespace velkor
