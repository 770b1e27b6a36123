/*
 * StartLavaFloor moves the generator to the hero and raises spawnLavaFloor, which lets Update lay
 * strips; EndLavaFloor only lowers that flag. The strip width comes from a measurement half a
 * second after Start, or from Update if the lava begins sooner.
 */
#include "game/world/LavaFloorGenerator.h"

#include "game/state/GlobalGameController.h"
#include "game/world/StripLayer.h"

namespace velkor {

void LavaFloorGenerator::Start() {
    Invoke(&LavaFloorGenerator::DelayedGetColliderSize, 0.5f);
}

void LavaFloorGenerator::DelayedGetColliderSize() {
    ObjectPooler* pool = theLavaFloorPool.get();
    if (!pool) return;
    engine::GameObject* strip = pool->GetPooledObject();
    strip->transform().SetPosition(transform().position() + engine::Vector3{-30, 0, 0});
    strip->transform().SetRotationZ(transform().rotationZ());
    lavaFloorWidth = PooledBoxWidth(pool);
    strip->SetActive(false);
}

void LavaFloorGenerator::StartLavaFloor() {
    // Without a hero the generator keeps its own x. Its y and z become kLavaY and 0 either way,
    // and the next strips start from there.
    float x = transform().position().x;
    if (engine::Transform* h = hero.get()) x = h->position().x;
    transform().SetPosition({x, kLavaY, 0});
    spawnLavaFloor = true;
}

void LavaFloorGenerator::EndLavaFloor() {
    spawnLavaFloor = false;
}

void LavaFloorGenerator::Update() {
    if (!spawnLavaFloor) return;
    if (!FifthFrame(lavaCheckFrames)) return;
    // A lava floor that starts before the delayed measurement still needs the width, or every
    // strip would land on the same spot.
    if (lavaFloorWidth <= 0) lavaFloorWidth = PooledBoxWidth(theLavaFloorPool.get());
    LayStrip(transform(), groundGenerationPoint.get(), theLavaFloorPool.get(), lavaFloorWidth);
}

}  // namespace velkor
