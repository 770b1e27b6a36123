/*
 * Picks a pool by pixel type, shows one of its copies at the pickup, then plays the sound.
 */
#include "game/world/PixelVFXGenerator.h"

#include "engine/core/GameObject.h"
#include "game/audio/GlobalSoundController.h"

namespace velkor {

void PixelVFXGenerator::PixelPickedUp(engine::Vector3 position, int pixelType) {
    const engine::Ref<ObjectPooler>* pool = nullptr;
    switch (pixelType) {
        case 1:
            pool = &singlePixelVfxPool;
            break;
        case 2:
            pool = &doublePixelVfxPool;
            break;
        case 3:
            pool = &triplePixelVfxPool;
            break;
        default:
            return;
    }
    // An unassigned pool only drops the burst; the sound still plays.
    if (*pool) {
        engine::GameObject* copy = (*pool)->GetPooledObject();
        // The copy is still inactive here, so it never shows at the place of its last use.
        copy->transform().SetPosition(position + adjustmentVector);
        copy->SetActive(true);
    }
    Sound(&GlobalSoundController::PixelCollected);
}

}  // namespace velkor
