#pragma once
// Owner of the skin catalogue. Builds the 45 skins once the saved skin data is in the game
// state, merging each skin with its stored record (every skin is owned).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/Skin.h"

namespace velkor {

class SkinDefinitions : public engine::Component {
  public:
    static engine::Ref<SkinDefinitions> instance;

    std::vector<SkinPtr> skins;  // the hero's by id, then the dog's
    bool skinsCreated = false;
    int skinNum = 0;                      // id of the skin being built
    std::shared_ptr<SkinSaveData> temp;  // stored record found for the skin being built

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Merges one skin with the saved skin data under its key.
    void CheckSaveData(Skin& skin);
    // The first skin of the catalogue with this store name, or null.
    SkinPtr FindByStoreName(std::string_view storeName) const;

    engine::Routine CreateSkins();
};

// A component with nothing in it, kept for scenes that carry one.
class SkinsDefinitions : public engine::Component {};

}  // namespace velkor
