#pragma once
// The first scene's values in one place: when the intro may take over, the camera's fade and
// every window, target, colour and scale of the logo show (canvas units at 640x360, seconds on
// the scene's clock).
#include "engine/core/Math.h"

namespace velkor {

struct StartTuning {
    // The intro takes over no sooner than this: the whole show is seen (the title settles at
    // about 5.4 s and the star at 5.75 s).
    float timeToLoadLevel = 8;
    float cameraFadeSpeed = 1;  // opacity per second
    engine::Color fadeColor = engine::Color::FromHex(0x0b0a1f);
    engine::Color background = engine::Color::FromHex(0x0b0a1f);

    // The maker's logo: the emblem slides down, the wordmark up, then both fade out.
    engine::Vector2 emblemStart{0, 260}, emblemTarget{0, 44};
    engine::Vector2 wordmarkStart{0, -260}, wordmarkTarget{0, -30};
    float logoSpeed = 240;  // units per second
    float logoTimeToFade = 3;
    float logoFadeTime = 0.6f;

    // "presents" under the logo.
    engine::Vector2 presentsAt{0, -62};
    float presentsFrom = 1.4f, presentsUntil = 2.9f, presentsFadeTime = 0.4f;
    engine::Color presentsColor = engine::Color::FromHex(0xff7eb6, 0);

    // The neon horizon under the title fades in and stays.
    engine::Vector2 horizonAt{0, -120}, horizonSize{640, 120};
    float horizonFrom = 3.4f, horizonUntil = 60, horizonFadeTime = 1;

    // The title's halves slide together.
    engine::Vector2 leftStart{-460, 40}, leftTarget{-87, 40};
    engine::Vector2 rightStart{460, 40}, rightTarget{87, 40};
    float titleScale = 2;  // canvas units per art pixel
    float titleFrom = 4, titleUntil = 5.6f;
    float titleSpeed = 300;

    // The star behind the title's top right.
    engine::Vector2 starAt{176, 90};
    float starFrom = 5.25f, starGrowTime = 0.5f, starStartScale = 0, starFinalScale = 1;
};

}  // namespace velkor
