#include "game/world/ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace velkor {

void ObjectPooler::Start() {
    Prewarm();
}

void ObjectPooler::Prewarm() {
    if (prewarmed_) return;
    prewarmed_ = true;
    for (int i = 0; i < pooledAmount; ++i) pooledObjects.emplace_back(MakeCopy());
}

engine::GameObject* ObjectPooler::GetPooledObject() {
    for (auto& slot : pooledObjects) {
        engine::GameObject* copy = slot.get();
        if (!copy) {
            // A copy destroyed by its own behaviour is never handed out; a fresh one takes its
            // place so the pool keeps its size and order.
            engine::Log::Warning("Pool " + name() + " lost a copy; making a new one");
            copy = MakeCopy();
            slot = copy;
            return copy;
        }
        if (!copy->activeInHierarchy()) return copy;
    }
    engine::GameObject* copy = MakeCopy();
    pooledObjects.emplace_back(copy);
    return copy;
}

void ObjectPooler::DespawnEverything() {
    for (auto& slot : pooledObjects)
        if (engine::GameObject* copy = slot.get()) copy->SetActive(false);
}

engine::GameObject* ObjectPooler::MakeCopy() {
    // Built inactive, so no copy wakes (or fires enable hooks) before a caller activates it.
    engine::GameObject* copy = pooledObject ? engine::Instantiate(pooledObject, true) : nullptr;
    if (!copy) {
        if (!reportedNoTemplate_) {
            engine::Log::Error("Pool " + name() +
                               " has no usable template; handing out empty objects");
            reportedNoTemplate_ = true;
        }
        copy = engine::GameObject::Create(name() + " (empty)");
    }
    Adopt(*copy);
    copy->SetActive(false);
    return copy;
}

void FlyingPixelsVFXPooler::Adopt(engine::GameObject& copy) {
    copy.transform().SetParent(&transform(), false);
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({32, 32, 32});
}

void ScoreNotifPooler::Adopt(engine::GameObject& copy) {
    copy.transform().SetParent(&transform(), false);
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({1, 1, 1});
}

}  // namespace velkor
