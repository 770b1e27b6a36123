/*
 * The page index is the state that counts: UpdatePages holds it inside the list, takes currentSkin
 * from it and redraws whichever texts, buttons and store figure are set. The next and previous
 * calls move the index and then redraw. Nothing moves until the manager reports its skins
 * initialized and the list has entries. The two subclasses supply the list and read or write the
 * worn skin through the manager.
 */
#include "game/progression/SkinPager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/progression/ReSkin.h"
#include "game/progression/SkinManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

// List returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<SkinPtr>& NoSkins() {
    static const std::vector<SkinPtr> none;
    return none;
}

SkinManager* ReadySkins() {
    SkinManager* m = SkinManager::instance.get();
    return m && m->skinsInitialized() ? m : nullptr;
}

}  // namespace

bool SkinPager::Ready() const {
    return ReadySkins() && !List().empty();
}

void SkinPager::Start() {
    currentSkinPage = 0;
    StartCoroutine(&SkinPager::WaitForSkins);
}

engine::Routine SkinPager::WaitForSkins() {
    while (!ReadySkins()) co_await engine::NextFrame{};
    // Moves to the worn skin before drawing. If it is not in the list, the page stays where it was
    // and UpdatePages takes the skin there.
    SetPageToSkin(Worn());
    UpdatePages();
}

void SkinPager::NextSkinPage() {
    if (!Ready()) return;
    const int n = static_cast<int>(List().size());
    currentSkinPage = (currentSkinPage + 1) % n;
    UpdatePages();
}

void SkinPager::PrevSkinPage() {
    if (!Ready()) return;
    const int n = static_cast<int>(List().size());
    // Adding n first keeps the left side of the remainder from going negative: with 24 skins, page
    // 0 gives (0 + 24 - 1) % 24 = 23, the last page.
    currentSkinPage = (currentSkinPage + n - 1) % n;
    UpdatePages();
}

void SkinPager::SelectCurrentSkin() {
    if (!Ready() || !currentSkin) return;
    // The skin is worn before the rest, so the save and the apartment figure follow the change,
    // and UpdatePages finds this page worn and switches the two buttons.
    Wear(currentSkin);
    if (GlobalGameController* rec = GlobalGameController::control.get()) rec->SaveGame(false);
    if (apartmentFigure) apartmentFigure->UpdateSkins();
    UpdatePages();
}

void SkinPager::SetPageToSkin(const SkinPtr& s) {
    const auto& list = List();
    auto it = std::find(list.begin(), list.end(), s);
    if (!s || it == list.end()) return;
    currentSkin = s;
    currentSkinPage = static_cast<int>(it - list.begin());
}

void SkinPager::UpdatePages() {
    if (!Ready()) return;
    const auto& list = List();
    const int n = static_cast<int>(list.size());
    // A page index from before the list changed stays inside it.
    currentSkinPage = std::clamp(currentSkinPage, 0, n - 1);
    if (currentPageText)
        currentPageText->text = std::to_string(currentSkinPage + 1) + "/" + std::to_string(n);
    currentSkin = list[static_cast<std::size_t>(currentSkinPage)];
    if (currentSkinNameText) currentSkinNameText->text = currentSkin->storeName;
    // Comparing pointers is enough because the lists and the worn fields share the same Skin
    // objects.
    const bool worn = currentSkin == Worn();
    if (selectSkinButton) selectSkinButton->SetActive(!worn);
    if (thisSkinSelectedButton) thisSkinSelectedButton->SetActive(worn);
    if (storeFigure) storeFigure->UpdateSkinToSpecific(currentSkin->spritesheet);
}

const std::vector<SkinPtr>& PlayerSkinsManager::List() const {
    SkinManager* m = ReadySkins();
    return m ? m->playerSkins : NoSkins();
}
SkinPtr PlayerSkinsManager::Worn() const {
    SkinManager* m = ReadySkins();
    return m ? m->currentPlayerSkin : nullptr;
}
void PlayerSkinsManager::Wear(const SkinPtr& s) {
    // Writes the field without the unlocked check of SetCurrentPlayerSkin. InitializeSkins puts
    // each skin of the pager's list in unlockedSkins too.
    if (SkinManager* m = ReadySkins()) m->currentPlayerSkin = s;
}

const std::vector<SkinPtr>& DogSkinsManager::List() const {
    SkinManager* m = ReadySkins();
    return m ? m->dogSkins : NoSkins();
}
SkinPtr DogSkinsManager::Worn() const {
    SkinManager* m = ReadySkins();
    return m ? m->currentDogSkin : nullptr;
}
void DogSkinsManager::Wear(const SkinPtr& s) {
    if (SkinManager* m = ReadySkins()) m->currentDogSkin = s;
}

}  // namespace velkor
