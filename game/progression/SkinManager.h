#pragma once
// Sorts the catalogue into the hero's and the dog's lists, keeps the worn and last-used skin of
// each kind, and puts on the seasonal skins once per change of the event. It is the skin
// service the save and the dog read.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/progression/Skin.h"
#include "game/state/SkinService.h"

namespace velkor {

class SkinManager : public SkinService {
  public:
    static engine::Ref<SkinManager> instance;

    std::vector<SkinPtr> unlockedSkins;
    std::vector<SkinPtr> playerSkins;  // catalogue order
    std::vector<SkinPtr> dogSkins;     // catalogue order
    SkinPtr currentPlayerSkin, currentDogSkin;
    SkinPtr lastUsedPlayerSkin, lastUsedDogSkin;

    // Asks for the owned-skins achievement check after each unlock.
    engine::Signal<> onCheckSkinsAchievement;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ReinitializeSkins();
    void UnlockSkin(const SkinPtr& s, bool withSaving);
    void SetCurrentPlayerSkin(const SkinPtr& s);
    void SetCurrentDogSkin(const SkinPtr& s);
    void SetLastUnlockedSkin(const SkinPtr& s);
    void Halloween();

    // Readiness: the lists are filled / the defaults and the seasonal grant are done.
    bool skinsHalfInitialized() const override { return skinsHalfInitialized_; }
    bool skinsInitialized() const override { return skinsInitialized_; }

    // Ids of the four skins; 0 while one is not set (a save before the defaults).
    int GetCurrentPlayerSkinId() const { return IdOf(currentPlayerSkin); }
    int GetCurrentDogSkinId() const { return IdOf(currentDogSkin); }
    int GetLastUsedPlayerSkinId() const { return IdOf(lastUsedPlayerSkin); }
    int GetLastUsedDogSkinId() const { return IdOf(lastUsedDogSkin); }
    void SetCurrentPlayerSkinById(int id) { SetById(playerSkins, currentPlayerSkin, id); }
    void SetCurrentDogSkinById(int id) { SetById(dogSkins, currentDogSkin, id); }

    // The skin service (the last-used setters above are its own).
    int currentDogType() const override { return currentDogSkin ? currentDogSkin->typeOfDog : 0; }
    int unlockedSkinCount() const override { return static_cast<int>(unlockedSkins.size()); }
    int currentPlayerSkinId() const override { return GetCurrentPlayerSkinId(); }
    int currentDogSkinId() const override { return GetCurrentDogSkinId(); }
    int lastUsedPlayerSkinId() const override { return GetLastUsedPlayerSkinId(); }
    int lastUsedDogSkinId() const override { return GetLastUsedDogSkinId(); }
    void SetPlayerSkinById(int id) override { SetCurrentPlayerSkinById(id); }
    void SetDogSkinById(int id) override { SetCurrentDogSkinById(id); }
    void SetLastUsedPlayerSkinById(int id) override { SetById(playerSkins, lastUsedPlayerSkin, id); }
    void SetLastUsedDogSkinById(int id) override { SetById(dogSkins, lastUsedDogSkin, id); }

    engine::Routine InitializeSkins();

  private:
    static int IdOf(const SkinPtr& s) { return s ? s->id : 0; }
    static void SetById(const std::vector<SkinPtr>& list, SkinPtr& field, int id);
    bool Unlocked(const SkinPtr& s) const;

    bool skinsHalfInitialized_ = false;
    bool skinsInitialized_ = false;
};

}  // namespace velkor
