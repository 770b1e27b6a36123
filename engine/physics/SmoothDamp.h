#pragma once
// Critically damped spring toward a target: the smoothing the hero's speed and the cameras use.
// `velocity` carries the spring's state between calls; `maxSpeed` caps the approach speed.
#include "engine/core/Math.h"

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

// The same over this frame's Time::deltaTime(), with no speed cap unless given.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed = Infinity);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed = Infinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed = Infinity);

}  // namespace engine::Mathf
