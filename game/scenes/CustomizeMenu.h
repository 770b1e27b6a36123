#pragma once
// The hub's customize menu: a pager for the hero's skins and one for the dog's, each with the
// page's figure, its name and page number, paging buttons, and the wear button or worn mark.
// The hub places it; the apartment figures it re-dresses on a wear are the hub's.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace velkor {

class DogSkinsManager;
class PlayerSkinsManager;
class ReSkinMainMenu;

struct CustomizeMenu {
    engine::GameObject* root = nullptr;
    PlayerSkinsManager* heroPager = nullptr;
    DogSkinsManager* dogPager = nullptr;
};

// Makes the menu under `parent` (a canvas or a panel of one).
CustomizeMenu BuildCustomizeMenu(engine::Transform& parent, ReSkinMainMenu* heroApartment = nullptr,
                                 ReSkinMainMenu* dogApartment = nullptr);

}  // namespace velkor
