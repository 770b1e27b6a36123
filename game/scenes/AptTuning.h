#pragma once
// Every authored value of the hub scene "Apartment_1", in one place; the builder assigns the
// parts whole and the validator checks them.

namespace velkor {

struct AptTuning {
    // ---- Flow, greeting and sound ----
    // The arcade stays hidden until its scenes exist.
    bool arcadeShown = false;
    // Loudness of the hub's voice lines and barks against its music.
    float voiceVolume = 1.0f;
    float barkVolume = 0.9f;

    // ---- Menus, pop-ups and links ----

    // ---- Settings, statistics, modes and worlds ----

    // ---- The room: slide, car, furniture, credits ----
    // needed by the validator: the apartment view's slide ends once its y passes slideThreshold
    // (the music's cut-off is scaled by it) on its way to slideEnd; the car snaps to carEnd once
    // its x passes carSnapPoint.
    float slideThreshold = 355;
    float slideEnd = 360;
    float carSnapPoint = 300;
    float carEnd = 310;
};

}  // namespace velkor
