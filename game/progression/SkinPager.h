#pragma once
// One page per skin of a kind, in the customize menu: the skin's figure, name and page number,
// and a button to wear it (or the mark that it is worn). The hero's and the dog's pagers differ
// only in their list and worn skin.
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/Skin.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace velkor {

class ReSkinMainMenu;

class SkinPager : public engine::Component {
  public:
    SkinPtr currentSkin;
    int currentSkinPage = 0;
    engine::Text* currentPageText = nullptr;
    engine::Text* currentSkinNameText = nullptr;
    engine::GameObject* selectSkinButton = nullptr;
    engine::GameObject* thisSkinSelectedButton = nullptr;
    ReSkinMainMenu* storeFigure = nullptr;      // shows the page's skin
    ReSkinMainMenu* apartmentFigure = nullptr;  // shows the worn skin

    void Start() override;

    void NextSkinPage();
    void PrevSkinPage();
    void SelectCurrentSkin();
    // A skin not in this pager's list keeps the page as it is.
    void SetPageToSkin(const SkinPtr& s);
    void UpdatePages();

    engine::Routine WaitForSkins();

  protected:
    // The pager's skins, empty until the skins are ready.
    virtual const std::vector<SkinPtr>& List() const = 0;
    virtual SkinPtr Worn() const = 0;
    virtual void Wear(const SkinPtr& s) = 0;

  private:
    bool Ready() const;
};

class PlayerSkinsManager : public SkinPager {
  protected:
    const std::vector<SkinPtr>& List() const override;
    SkinPtr Worn() const override;
    void Wear(const SkinPtr& s) override;
};

class DogSkinsManager : public SkinPager {
  protected:
    const std::vector<SkinPtr>& List() const override;
    SkinPtr Worn() const override;
    void Wear(const SkinPtr& s) override;
};

}  // namespace velkor
