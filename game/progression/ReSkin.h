#pragma once
// Skins without separate animations: late in each frame, after the animation set a sprite, a
// re-skinner puts the same-named sprite of the chosen sheet in its place. One base does the
// swap; the variants differ only in what they draw on and how they choose the sheet.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace velkor {

class ReSkinner : public engine::Component {
  public:
    static constexpr int kWhomPlayer = 0;
    static constexpr int kWhomDog = 1;

    std::string spriteSheetName;  // the sheet in use
    int whomToReskin = 2;         // 0 the hero's skin, 1 the dog's, other: spriteSheetName
    engine::SpriteRenderer* mySpriteRenderer = nullptr;
    engine::Image* myImage = nullptr;
    std::string spriteName;                   // the sprite found on the renderer this frame
    std::vector<engine::SpritePtr> subSprites;  // every sprite of the loaded sheet

    void Awake() override;
    void LateUpdate() override;

    // The resource path of the sheet loaded last (after any fall-back), empty when none.
    const std::string& loadedSheet() const { return loadedSheet_; }

  protected:
    // Whether this frame's swap runs.
    virtual bool Swapping() const { return true; }
    // The folder the sheets are read from.
    virtual const char* Folder() const;
    // Loads spriteSheetName; a missing or empty sheet falls back to its kind's default sheet.
    void LoadSheet();
    // The worn skin's sheet for whomToReskin 0 or 1 (the kind's default while the skins are not
    // ready); spriteSheetName as it stands otherwise.
    void TakeWornSheet();
    // A sheet drawn uniformly from the hero's (kWhomPlayer) or the dog's skins.
    void TakeRandomSheet(int whom);

  private:
    engine::SpritePtr* Slot() const;
    int Kind() const;  // kWhomPlayer, kWhomDog or -1 when the sheet has no kind

    std::unordered_map<std::string, engine::SpritePtr> byName_;
    std::set<std::string> missingLogged_;
    std::string loadedSheet_;
    engine::SpritePtr placed_;    // what the last swap put on the renderer
    engine::SpritePtr replaced_;  // what it replaced
};

// A world sprite (the run's hero and dog): the worn skin, loaded when it starts.
class ReSkinAnimation : public ReSkinner {
  public:
    void Start() override { UpdateSkin(); }
    void UpdateSkin();
};

// A bonus-level dog: a random dog skin at each enabling.
class ReSkinBonus : public ReSkinner {
  public:
    void OnEnable() override;
};

// A store or hub figure: the worn skin on request, or a given sheet.
class ReSkinMainMenu : public ReSkinner {
  public:
    bool autoUpdateOnStart = false;

    void Start() override;
    void UpdateSkins();
    void UpdateSkinToSpecific(const std::string& targetSpriteSheet);
    engine::Routine CheckSkins();

  protected:
    bool Swapping() const override { return !spriteSheetName.empty(); }
};

// A menu figure: a random skin of its kind (or the fixed sheet) at each enabling.
class ReSkinMenu : public ReSkinner {
  public:
    void OnEnable() override;
};

// The laser energy pips: the triple-floppies sheet while triple bullets run.
class ReSkinShotIndicators : public ReSkinner {
  public:
    void Start() override { LoadSheet(); }

  protected:
    bool Swapping() const override;
    const char* Folder() const override { return "Art/"; }
};

}  // namespace velkor
