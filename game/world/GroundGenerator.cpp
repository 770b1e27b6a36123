/*
 * Start measures one strip and Update passes that width to LayStrip on the frames FifthFrame lets
 * through, so the width has to be known before the first strip is laid.
 */
#include "game/world/GroundGenerator.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/StripLayer.h"

namespace velkor {

void GroundGenerator::Start() {
    auto* box = theGround ? theGround->GetComponent<engine::BoxCollider2D>() : nullptr;
    groundWidth = box ? box->size().x : PooledBoxWidth(theObjectPooler.get());
    if (groundWidth <= 0) engine::Log::Error("GroundGenerator: the ground strip has no width");
}

void GroundGenerator::Update() {
    if (!FifthFrame(groundCheckFrames)) return;
    LayStrip(transform(), groundGenerationPoint.get(), theObjectPooler.get(), groundWidth);
}

}  // namespace velkor
