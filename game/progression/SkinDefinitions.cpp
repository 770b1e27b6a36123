#include "game/progression/SkinDefinitions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/progression/SkinTable.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

engine::Ref<SkinDefinitions> SkinDefinitions::instance;

void SkinDefinitions::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void SkinDefinitions::Start() {
    StartCoroutine(&SkinDefinitions::CreateSkins);
}

void SkinDefinitions::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SkinDefinitions::CheckSaveData(Skin& skin) {
    auto& skinData = GlobalGameController::control->skinData;
    auto [it, added] = skinData.try_emplace(SkinKey(skin.id), skin.saveData);
    // A stored record is kept under its key but always owned; a hole in a hostile save is
    // filled with the skin's own record.
    if (!it->second) it->second = skin.saveData;
    temp = it->second;
    if (!added) temp->unlocked = 1;
}

SkinPtr SkinDefinitions::FindByStoreName(std::string_view storeName) const {
    for (const SkinPtr& s : skins)
        if (s->storeName == storeName) return s;
    return nullptr;
}

engine::Routine SkinDefinitions::CreateSkins() {
    while (!GlobalGameController::control || !GlobalGameController::control->skinDataLoaded)
        co_await engine::NextFrame{};

    // The whole catalogue is built within this frame: readers rely on it once the flag is up.
    skins.clear();
    skinNum = kFirstPlayerSkinId;
    int numberInKind = 0;
    int kind = 0;
    for (const SkinRow& row : SkinTable()) {
        if (row.playerOrDog != kind) {
            kind = row.playerOrDog;
            skinNum = kFirstDogSkinId;
            numberInKind = 0;
        }
        ++numberInKind;
        auto skin = std::make_shared<Skin>();
        skin->id = skinNum;
        skin->playerOrDog = row.playerOrDog;
        skin->spritesheet = SkinSheetName(row.playerOrDog, numberInKind);
        skin->storeName = std::string(row.storeName);
        skin->saveData = std::make_shared<SkinSaveData>();
        skin->saveData->unlocked = 1;
        CheckSaveData(*skin);
        skin->typeOfDog = row.typeOfDog;
        skins.push_back(std::move(skin));
        ++skinNum;
    }
    skinsCreated = true;
}

}  // namespace velkor
