/*
 * Two waits drive this code. InitializeSkins first waits for the built catalogue and files its
 * shared pointers into the lists, then waits for the game state to report its skins set up before
 * it fills empty choices with defaults and tries the seasonal grant. A choice made by pointer
 * passes the unlocked check, while one made by id only searches the list of its kind. Each unlock
 * is also written to the game state's skin records, under the key SkinKey gives.
 */
#include "game/progression/SkinManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/progression/SkinDefinitions.h"
#include "game/progression/SkinTable.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

engine::Ref<SkinManager> SkinManager::instance;

void SkinManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    SkinService::current = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void SkinManager::Start() {
    StartCoroutine(&SkinManager::InitializeSkins);
}

void SkinManager::OnDestroy() {
    // A duplicate destroyed in Awake also ends here, and it must not clear the pointers of the
    // manager that stayed.
    if (instance.get() != this) return;
    instance = nullptr;
    if (SkinService::current.get() == this) SkinService::current = nullptr;
}

void SkinManager::ReinitializeSkins() {
    // A pass still waiting is stopped first; otherwise two passes would each append the catalogue
    // and every skin would be listed twice. The worn and last-used skins are left as they are.
    StopCoroutine(&SkinManager::InitializeSkins);
    unlockedSkins.clear();
    playerSkins.clear();
    dogSkins.clear();
    StartCoroutine(&SkinManager::InitializeSkins);
}

bool SkinManager::Unlocked(const SkinPtr& s) const {
    // Compares pointers, not ids, so a separate Skin object with the same id does not count as
    // unlocked.
    return s && std::find(unlockedSkins.begin(), unlockedSkins.end(), s) != unlockedSkins.end();
}

void SkinManager::UnlockSkin(const SkinPtr& s, bool withSaving) {
    if (!s) {
        engine::Log::Warning("SkinManager: no skin to unlock");
        return;
    }
    if (!Unlocked(s)) unlockedSkins.push_back(s);
    if (GlobalGameController* rec = GlobalGameController::control.get()) {
        // Indexing adds an empty pointer when the key is new, which the next line fills with the
        // skin's own record, so the map and the skin then share one object.
        auto& record = rec->skinData[SkinKey(s->id)];
        if (!record) record = s->saveData ? s->saveData : std::make_shared<SkinSaveData>();
        record->unlocked = 1;
        if (withSaving) rec->SaveGame(false);
    }
    onCheckSkinsAchievement.Emit();
}

void SkinManager::SetCurrentPlayerSkin(const SkinPtr& s) {
    if (Unlocked(s))
        currentPlayerSkin = s;
    else
        SetLastUnlockedSkin(s);
}

void SkinManager::SetCurrentDogSkin(const SkinPtr& s) {
    if (Unlocked(s))
        currentDogSkin = s;
    else
        SetLastUnlockedSkin(s);
}

// Despite the name, this puts on the last-used skin of the refused skin's kind, or the first of
// its list when there is none. With an empty list as well, the worn skin becomes null.
void SkinManager::SetLastUnlockedSkin(const SkinPtr& s) {
    auto fallback = [](const SkinPtr& last, const std::vector<SkinPtr>& list) {
        return last ? last : (list.empty() ? nullptr : list.front());
    };
    // No skin to tell the kind by: nothing changes.
    if (!s) return;
    if (s->playerOrDog != Skin::kPlayer)
        currentDogSkin = fallback(lastUsedDogSkin, dogSkins);
    else
        currentPlayerSkin = fallback(lastUsedPlayerSkin, playerSkins);
}

// An id that is not in the list, such as the 0 that stands for no skin, leaves the field
// unchanged.
void SkinManager::SetById(const std::vector<SkinPtr>& list, SkinPtr& field, int id) {
    for (const SkinPtr& s : list)
        if (s->id == id) {
            field = s;
            return;
        }
}

engine::Routine SkinManager::InitializeSkins() {
    while (!SkinDefinitions::instance || !SkinDefinitions::instance->skinsCreated)
        co_await engine::NextFrame{};
    for (const SkinPtr& s : SkinDefinitions::instance->skins) {
        unlockedSkins.push_back(s);
        (s->playerOrDog != 0 ? dogSkins : playerSkins).push_back(s);
    }
    // Raised before the second wait because the setters by id find nothing until the lists are
    // filled.
    skinsHalfInitialized_ = true;

    // The load applies the saved choices in between.
    while (!GlobalGameController::control || !GlobalGameController::control->skinsSetUp)
        co_await engine::NextFrame{};

    // Only null fields get a default, so a choice applied during the wait survives.
    if (!playerSkins.empty()) {
        if (!lastUsedPlayerSkin) lastUsedPlayerSkin = playerSkins.front();
        if (!currentPlayerSkin) currentPlayerSkin = playerSkins.front();
    }
    if (!dogSkins.empty()) {
        if (!lastUsedDogSkin) lastUsedDogSkin = dogSkins.front();
        if (!currentDogSkin) currentDogSkin = dogSkins.front();
    }
    skinsInitialized_ = true;

    if (GlobalGameController::control->currentEvent == "halloween") Halloween();
}

void SkinManager::Halloween() {
    GlobalGameController* rec = GlobalGameController::control.get();
    if (!rec || rec->currentEvent == rec->eventOnLastLaunch || !SkinDefinitions::instance) return;
    SkinPtr hero = SkinDefinitions::instance->FindByStoreName("Ghostcatcher");
    SkinPtr dog = SkinDefinitions::instance->FindByStoreName("Ghostly Viruv");
    if (!hero || !dog) {
        engine::Log::Warning("SkinManager: the seasonal skins are not in the catalogue");
        return;
    }
    // Unlocking comes first, since the setters below would put a fallback on in place of a skin
    // that is not in unlockedSkins. Neither call saves; the single save at the end covers both
    // skins and the event.
    UnlockSkin(hero, false);
    UnlockSkin(dog, false);
    SetCurrentPlayerSkin(hero);
    SetCurrentDogSkin(dog);
    // The save writes the event as seen; noting it here keeps a second pass in this launch
    // (the lists rebuilt) from granting again.
    rec->eventOnLastLaunch = rec->currentEvent;
    rec->SaveGame(false);
}

}  // namespace velkor
