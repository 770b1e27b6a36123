#pragma once
// Every value the three arcade scenes author, in one place.
#include <array>
#include <string>

#include "engine/core/Math.h"

namespace velkor {

struct InvaderKind {
    std::string frame1, frame2;  // sprite names in the arcade sheet
    int scoreValue = 10;
};

struct InvadersTuning {
    // View: 32 screen pixels per unit, so the field (x +-5.5, y +-5.2) fills the height.
    float orthographicSize = 5.625f;
    int targetFrameRate = 30;  // set by the arcade camera
    float fadeSpeedIn = 1.5f;
    bool AllowEscapeToQuit = true;

    // The formation: column c, row r sit at origin + (0.75 c, 0.75 r); the invader missiles'
    // container sits at the same origin, since a shot starts at the invader's local position.
    engine::Vector3 formationOrigin{-3.75f, 0.6f, 0};
    // [0] rows 0-1, [1] rows 2-3, [2] row 4 (the top).
    std::array<InvaderKind, 3> invaders{{{"invader_a_0", "invader_a_1", 10},
                                         {"invader_b_0", "invader_b_1", 20},
                                         {"invader_c_0", "invader_c_1", 30}}};
    engine::Vector2 invaderBox{0.75f, 0.5f};  // trigger, in the invader's own (unscaled) units

    // The cannon.
    float cannonY = -4.7f;
    float cannonSpeed = 5;
    engine::Vector2 cannonBox{0.75f, 0.45f};

    // Missiles: the cannon's crosses the field (10.4 units) in about a second, the invaders'
    // are slower.
    float cannonMissileSpeed = 10;
    float enemyMissileSpeed = -4;
    engine::Vector2 missileBox{0.12f, 0.3f};
    float tracerLife = 0.15f;

    // Bunkers: blocksWide x blocksHigh blocks of blockSize, centred at each x.
    std::array<float, 4> bunkerX{-4.5f, -1.5f, 1.5f, 4.5f};
    float bunkerY = -3.3f;
    int blocksWide = 6;
    int blocksHigh = 3;
    float blockSize = 0.25f;

    // Explosions: frames at this rate, then gone.
    float explosionFrameTime = 0.08f;
    float cannonExplosionFrameTime = 0.2f;

    // The attract demo: the three invaders in a row, the demo cannon.
    std::array<float, 3> demoInvaderX{-2.5f, 0, 2.5f};
    float demoInvaderY = 0.4f;

    // The table: rows from the top down, each row 200 x rowHeight canvas units; the initials
    // start at initialsX with letters 7.4 apart and the caret 7.5 above their middle line, as
    // the caret offsets (caretLoc x 7.4 - 77.5, 7.5) expect.
    engine::Vector2 tableTop{0, 104};
    float rowHeight = 20;
    float textY = 0;  // centred: the caret sits just over the letters, clear of the row above
    int rowFontSize = 14;
    float initialsX = -81.5f;  // left edge of the first letter
    float scoreX = 20;
};

}  // namespace velkor
