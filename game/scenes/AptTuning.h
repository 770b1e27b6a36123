#pragma once
// Every authored value of the hub scene "Apartment_1", in one place; the builder assigns the
// parts whole and the validator checks them.
#include <vector>

#include "engine/core/Math.h"
#include "game/hub/MainMenuKITTController.h"
#include "game/hub/MainMenuMovingMenusController.h"

#include "game/hub/AptGUIManager.h"

namespace velkor {

struct AptTuning {
    // ---- Flow, greeting and sound ----
    // Loudness of the hub's voice lines and barks against its music.
    float voiceVolume = 1.0f;
    float barkVolume = 0.9f;

    // ---- Menus, pop-ups and links ----
    // Until the build settings carry them, the links are here (each empty opens nothing).
    AptLinksTuning links{
        .musicianPage1 = "https://velkor.game/music/bandcamp",
        .musicianPage2 = "https://velkor.game/music/soundcloud",
        .musicianPage3 = "https://velkor.game/music/spotify",
        .website = "https://velkor.game/",
        .twitter = "https://twitter.com/velkorgame",
        .facebook = "https://www.facebook.com/velkorgame",
        .video1 = "https://velkor.game/videos/aerobics",
        .video2 = "https://velkor.game/videos/trailer",
        .feedbackMail = "feedback@velkor.game",
        .feedbackSubject = "Velkor feedback",
    };
    bool arcadeHidden = false;  // the main view's arcade button

    // ---- Settings, statistics, modes and worlds ----
    // The device's number format: the character between whole and decimal digits.
    static char DeviceDecimalSeparator();
    char decimalSeparator = DeviceDecimalSeparator();

    // ---- The room: slide, car, furniture, credits ----
    // The apartment view rides on the sliding panel one screen below the main buttons: up
    // shows the room with the music quieter and thinner, down the main buttons.
    MovingMenusTuning slide{};
    // The car crossing the main buttons; it rests past the snap point, off the right edge.
    MainMenuKITTTuning kitt{};

    // Where a piece stands in the room. The room is drawn at half the canvas's resolution:
    // positions are the room's pixels, (0, 0) its bottom-left corner, at the piece's
    // bottom centre.
    enum class RoomLayer { Wall, Back, Floor, Front };
    struct FurniturePiece {
        const char* sprite;  // in "Art/Hub/furniture"
        float x, y;
        RoomLayer layer;
    };
    // One piece per player level from 2 to 29, the highest the missions reach; a level whose
    // reward is a mode, a world or a pixel multiplier hangs its emblem on the wall.
    std::vector<FurniturePiece> furniture{
        {"rug", 162, 2, RoomLayer::Floor},               // 2: the apartment is yours
        {"lava_lamp", 88, 40, RoomLayer::Back},          // 3
        {"bean_bag", 40, 2, RoomLayer::Front},           // 4
        {"retro_tv", 234, 40, RoomLayer::Back},          // 5
        {"hardcore_poster", 26, 100, RoomLayer::Wall},   // 6: hardcore mode
        {"house_plant", 12, 2, RoomLayer::Front},        // 7
        {"vaporwave_poster", 58, 104, RoomLayer::Wall},  // 8: the vaporwave world
        {"double_pixels", 244, 112, RoomLayer::Wall},    // 9
        {"synth", 88, 2, RoomLayer::Front},              // 10
        {"neon_sign", 160, 152, RoomLayer::Wall},        // 11
        {"rage_poster", 214, 104, RoomLayer::Wall},      // 12: rage mode
        {"arcade", 302, 40, RoomLayer::Back},            // 13
        {"dog_bed", 204, 2, RoomLayer::Floor},           // 14
        {"triple_pixels", 266, 112, RoomLayer::Wall},    // 15
        {"disco_ball", 110, 140, RoomLayer::Wall},       // 16
        {"fish_tank", 44, 40, RoomLayer::Back},          // 17
        {"boombox", 234, 2, RoomLayer::Front},           // 18
        {"love_seat", 160, 40, RoomLayer::Back},         // 19
        {"telescope", 256, 2, RoomLayer::Front},         // 20
        {"gold_record", 290, 108, RoomLayer::Wall},      // 21
        {"pinball", 266, 40, RoomLayer::Back},           // 22
        {"jukebox", 14, 40, RoomLayer::Back},            // 23
        {"space_poster", 96, 104, RoomLayer::Wall},      // 24
        {"palm_tree", 204, 40, RoomLayer::Back},         // 25
        {"hoverboard_rack", 68, 40, RoomLayer::Back},    // 26
        {"robot_butler", 278, 2, RoomLayer::Front},      // 27
        {"mirror_ball", 220, 140, RoomLayer::Wall},      // 28
        {"throne", 304, 2, RoomLayer::Front},            // 29
    };
    // The hero and the dog on the rug, bottom centres in room pixels.
    engine::Vector2 heroSpot{146, 4};
    engine::Vector2 dogSpot{180, 4};
};

}  // namespace velkor
