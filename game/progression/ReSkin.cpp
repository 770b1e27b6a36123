/*
 * Replaces the sprite an object shows with the sprite of the same name from another sheet. A
 * subclass first settles the sheet name (worn skin, random skin or a given name), then LoadSheet
 * fills a lookup by sprite name, and LateUpdate uses it to swap whatever sprite the slot holds.
 * The replaced sprite is remembered, so that it can return when swapping stops. Changing the sheet
 * name alone has no effect until LoadSheet runs.
 */
#include "game/progression/ReSkin.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/progression/SkinManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

const char* DefaultSheet(int kind) {
    return kind == ReSkinner::kWhomDog ? kDefaultDogSheet : kDefaultPlayerSheet;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The skins are ready to choose from.
SkinManager* ReadySkins() {
    SkinManager* m = SkinManager::instance.get();
    return m && m->skinsInitialized() ? m : nullptr;
}

}  // namespace

void ReSkinner::Awake() {
    mySpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!mySpriteRenderer) myImage = GetComponent<engine::Image>();
    if (!mySpriteRenderer && !myImage)
        engine::Log::Warning("ReSkin: '" + name() + "' has no sprite renderer or image");
}

const char* ReSkinner::Folder() const {
    return kSkinSheetFolder;
}

int ReSkinner::Kind() const {
    // An explicit choice wins; otherwise the prefix of the sheet name decides. With -1, LoadSheet
    // has no default sheet to fall back on.
    if (whomToReskin == kWhomPlayer || whomToReskin == kWhomDog) return whomToReskin;
    if (StartsWith(spriteSheetName, "player_spritesheet_")) return kWhomPlayer;
    if (StartsWith(spriteSheetName, "dog_spritesheet_")) return kWhomDog;
    return -1;
}

engine::SpritePtr* ReSkinner::Slot() const {
    if (mySpriteRenderer) return &mySpriteRenderer->sprite;
    if (myImage) return &myImage->sprite;
    return nullptr;
}

void ReSkinner::LoadSheet() {
    std::vector<std::string> tries{Folder() + spriteSheetName};
    // The default is added only when it differs from the wanted sheet, so the same path is not
    // tried twice.
    if (const int kind = Kind(); kind >= 0 && spriteSheetName != DefaultSheet(kind))
        tries.push_back(kSkinSheetFolder + std::string(DefaultSheet(kind)));
    // Cleared before loading, so a failed load leaves an empty lookup and LateUpdate gives back
    // the owner's sprite instead of using the previous sheet.
    subSprites.clear();
    loadedSheet_.clear();
    byName_.clear();
    missingLogged_.clear();
    if (spriteSheetName.empty()) return;
    for (const std::string& path : tries) {
        if (!engine::Resources::Exists(path)) continue;
        subSprites = engine::Resources::LoadAllSprites(path);
        if (subSprites.empty()) continue;
        loadedSheet_ = path;
        break;
    }
    if (loadedSheet_.empty())
        engine::Log::Warning("ReSkin: no sheet '" + tries.front() + "' for '" + name() +
                             "'; its own sprites stay");
    else if (loadedSheet_ != tries.front())
        engine::Log::Warning("ReSkin: no sheet '" + tries.front() + "'; '" + name() +
                             "' wears " + loadedSheet_);
    // The first sprite of a name wins, as the sheet lists them.
    for (const engine::SpritePtr& s : subSprites)
        if (s) byName_.try_emplace(s->name, s);
}

void ReSkinner::TakeWornSheet() {
    if (whomToReskin != kWhomPlayer && whomToReskin != kWhomDog) return;
    SkinPtr worn;
    // Until the skins are ready, worn stays null and the default sheet is taken.
    if (SkinManager* m = ReadySkins())
        worn = whomToReskin == kWhomPlayer ? m->currentPlayerSkin : m->currentDogSkin;
    spriteSheetName = worn ? worn->spritesheet : DefaultSheet(whomToReskin);
}

void ReSkinner::TakeRandomSheet(int whom) {
    SkinManager* m = ReadySkins();
    const std::vector<SkinPtr>* list =
        m ? (whom == kWhomDog ? &m->dogSkins : &m->playerSkins) : nullptr;
    if (!list || list->empty()) {
        spriteSheetName = DefaultSheet(whom);
        return;
    }
    const int i = engine::Random::Range(0, static_cast<int>(list->size()));
    spriteSheetName = (*list)[static_cast<std::size_t>(i)]->spritesheet;
}

void ReSkinner::LateUpdate() {
    engine::SpritePtr* slot = Slot();
    if (!slot) return;
    if (!Swapping() || byName_.empty()) {
        // The owner's own sprite again where the last swap left ours.
        if (placed_ && *slot == placed_) *slot = replaced_;
        placed_ = nullptr;
        return;
    }
    if (!*slot) return;
    spriteName = (*slot)->name;
    auto it = byName_.find(spriteName);
    if (it == byName_.end()) {
        // The animation's frame stays rather than a blank one.
        if (missingLogged_.insert(spriteName).second)
            engine::Log::Warning("ReSkin: " + loadedSheet_ + " has no sprite '" + spriteName +
                                 "'");
        return;
    }
    // If nothing wrote to the slot since the last swap, it already holds our sprite; recording it
    // then would lose the owner's original in replaced_.
    if (*slot != it->second) {
        replaced_ = *slot;
        *slot = it->second;
    }
    placed_ = it->second;
}

void ReSkinAnimation::UpdateSkin() {
    TakeWornSheet();
    LoadSheet();
}

void ReSkinBonus::OnEnable() {
    TakeRandomSheet(kWhomDog);
    LoadSheet();
}

void ReSkinMenu::OnEnable() {
    if (whomToReskin == kWhomPlayer || whomToReskin == kWhomDog) TakeRandomSheet(whomToReskin);
    LoadSheet();
}

void ReSkinMainMenu::Start() {
    if (autoUpdateOnStart) StartCoroutine(&ReSkinMainMenu::CheckSkins);
}

// Waits a frame at a time, because a sheet taken before the skins are ready would be the default
// one and not the worn skin.
engine::Routine ReSkinMainMenu::CheckSkins() {
    while (!ReadySkins()) co_await engine::NextFrame{};
    UpdateSkins();
}

void ReSkinMainMenu::UpdateSkins() {
    TakeWornSheet();
    LoadSheet();
}

void ReSkinMainMenu::UpdateSkinToSpecific(const std::string& targetSpriteSheet) {
    spriteSheetName = targetSpriteSheet;
    LoadSheet();
}

bool ReSkinShotIndicators::Swapping() const {
    // LateUpdate asks this before each swap, so the other sheet shows while triple bullets are
    // active and the owner's sprite returns when they end or the controller is gone.
    GlobalGameController* rec = GlobalGameController::control.get();
    return rec && rec->tripleBulletsActive;
}

}  // namespace velkor
