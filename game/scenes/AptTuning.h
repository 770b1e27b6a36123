#pragma once
// Every authored value of the hub scene "Apartment_1", in one place; the builder assigns the
// parts whole and the validator checks them.

#include "game/hub/AptGUIManager.h"

namespace velkor {

struct AptTuning {
    // ---- Flow, greeting and sound ----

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
    bool arcadeHidden = true;  // until the arcade scenes are in the game

    // ---- Settings, statistics, modes and worlds ----

    // ---- The room: slide, car, furniture, credits ----
};

}  // namespace velkor
