#pragma once
// Pages through the credits.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace velkor {

class CreditsManager : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    int currentCreditsPage = 0;  // from 0
    engine::Ref<engine::GameObject> leftPrevButton;
    engine::Ref<engine::GameObject> rightNextButton;
    engine::Ref<engine::Text> currentPageText;

    // The credits always open on their first page.
    void OnEnable() override;
    void NextCreditsPage();
    void PrevCreditsPage();
    void UpdatePages();
};

}  // namespace velkor
