/*
 * A fixed table holds each skin's kind, store name and type, and two helpers build the save key
 * and the sheet name. Ids and sheet numbers are not stored: the catalogue builder counts them from
 * the order of the rows.
 */
#include "game/progression/SkinTable.h"

#include <array>
#include <cstdio>

namespace velkor {

namespace {

constexpr int H = 0, D = 1;
// Row order is data. Ghostcatcher, the eleventh hero row, gets id 1011 and player_spritesheet_11;
// a row inserted above it would shift both, and with the id the key of its saved record. The hero
// rows must stay together ahead of the dog rows, because the builder restarts its count when the
// kind changes.
constexpr std::array<SkinRow, kPlayerSkinCount + kDogSkinCount> kRows{{
    {H, "Zudiz", 4},
    {H, "Zudiz Fury", 4},
    {H, "Zudiz Vermicetti", 4},
    {H, "Greasy Zudiz", 4},
    {H, "He-Zudiz", 4},
    {H, "Anti-Banana Disguise", 4},
    {H, "Maverick", 4},
    {H, "Anti-Zudiz", 4},
    {H, "Thriller Zudiz", 4},
    {H, "Smooth Zudiz", 4},
    {H, "Ghostcatcher", 4},
    {H, "Adventure Zudiz", 4},
    {H, "Werewolf Zudiz", 4},
    {H, "Ghost Zudiz", 4},
    {H, "Dr. Zudiz I", 4},
    {H, "Dr. Zudiz II", 4},
    {H, "Breakfast Zudiz", 4},
    {H, "Inspector Zudiz", 4},
    {H, "Zudiz Krueger", 4},
    {H, "Run, Zudiz, Run!", 4},
    {H, "Kevvynwise", 4},
    {H, "No Texture", 4},
    {H, "Shark Zudiz", 4},
    {H, "Zudiz Voorhees", 4},
    {D, "Viruv", 0},
    {D, "North Viruv", 0},
    {D, "Pug Viruv", 0},
    {D, "Black Pug Viruv", 0},
    {D, "Queen's Viruv", 0},
    {D, "Queen's Dark Viruv", 0},
    {D, "Shibe", 0},
    {D, "Black Shibe", 0},
    {D, "Anti-Banana Disguise", 0},
    {D, "Der Viruv", 0},
    {D, "Anti-Viruv", 0},
    {D, "Ghostly Viruv", 0},
    {D, "Evil Viruv", 0},
    {D, "Superbuddy", 0},
    {D, "Punk Viruv", 0},
    {D, "Greasy Viruv", 0},
    {D, "Beorgie", 0},
    {D, "Robocorn Viruv", 0},
    {D, "No Texture", 0},
    {D, "Shark Viruv", 0},
    {D, "Mr. Schnitzel", 5},
}};

}  // namespace

std::span<const SkinRow> SkinTable() {
    return kRows;
}

std::string SkinKey(int id) {
    return "skin" + std::to_string(id);
}

std::string SkinSheetName(int playerOrDog, int numberInKind) {
    char number[16];
    // Pads to two digits, so 7 becomes 07.
    std::snprintf(number, sizeof number, "%02d", numberInKind);
    return std::string(playerOrDog == 0 ? "player_spritesheet_" : "dog_spritesheet_") + number;
}

}  // namespace velkor
