#pragma once
// World queries and settings. Casts and overlaps fill the caller's fixed buffer and return how
// many entries they wrote; cast hits come sorted by distance, triggers included (see
// queriesHitTriggers), and a collider that contains the start is a hit at distance 0.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    static int Linecast(Vector2 start, Vector2 end, LayerMask layerMask, RaycastHit2D* results,
                        int capacity);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                                 LayerMask layerMask = kDefaultRaycastLayers);
    // A zero direction finds nothing; an infinite distance is cut at 100 km.
    static int Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask,
                       RaycastHit2D* results, int capacity);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                LayerMask layerMask = kDefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = kDefaultRaycastLayers);
    static int OverlapPoint(Vector2 point, LayerMask layerMask, Collider2D** results, int capacity);
    // `angle` in degrees.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                  LayerMask layerMask = kDefaultRaycastLayers);
    static int OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                          Collider2D** results, int capacity);
    static Collider2D* OverlapCircle(Vector2 center, float radius,
                                     LayerMask layerMask = kDefaultRaycastLayers);
    static int OverlapCircle(Vector2 center, float radius, LayerMask layerMask,
                             Collider2D** results, int capacity);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void SyncTransforms();
};

}  // namespace engine
